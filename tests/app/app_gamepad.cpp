// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepad: which input devices are pads, the watch's presses from SDL's
// virtual pads (the stick's threshold and the repeat of a held direction, two
// pads, unplugging), the bindings, and a virtual pad playing the real window:
// a whole placement, a refresh, the name panel opened and START pressed in
// it, the help closed, and the polling ending with the last pad.
#include "formfixture.h"
#include "gridcells.h"
#include "gridtext.h"
#include "virtualpad.h"

#include "app/clicklabel.h"
#include "app/formcontrols.h"
#include "app/gamepad/padnodes.h"
#include "app/gamepad/padwatch.h"
#include "app/gamepadinput.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using tessarin::GamepadInput;
using tessarin::PadButton;
using tessarin::PadWatch;
using tessarin::PanelAction;
using tessarin::PlayAction;

Q_DECLARE_METATYPE(PadButton)
Q_DECLARE_METATYPE(PlayAction)
Q_DECLARE_METATYPE(PanelAction)

namespace {

const char *nameOf(PadButton b)
{
    static const char *const names[] = {"Up", "Down", "Left", "Right", "A",
                                        "B",  "X",    "Y",    "Start", "Back"};
    return names[int(b)];
}

// The actions by their names in playaction.h, in its order.
QString nameOf(PlayAction a)
{
    static const char *const names[] = {
        "MoveUp", "MoveDown",  "MoveLeft",   "MoveRight",   "Drop",         "Cancel",   "Refresh",
        "Hint",   "ReadBoard", "ReadStatus", "ReadFigures", "ToggleDetail", "OpenHelp", "NewGame"};
    return QString::fromLatin1(names[int(a)]);
}

QString nameOf(PanelAction a)
{
    static const char *const names[] = {"FocusNext", "FocusPrevious", "Press", "Close"};
    return QString::fromLatin1(names[int(a)]);
}

// The presses a watch hands on, as "Right" or "Right (repeat)", with when.
struct Recorder
{
    QStringList presses;
    QList<qint64> at;
    QElapsedTimer clock;
    Recorder() { clock.start(); }
    tessarin::PadPress sink()
    {
        return [this](PadButton b, bool repeat) {
            presses << QString::fromLatin1(nameOf(b)) + (repeat ? QStringLiteral(" (repeat)") : "");
            at << clock.elapsed();
        };
    }
};

// A watch that finds no pad of the machine's own: its input devices are
// looked for in an empty folder.
struct Watch
{
    QTemporaryDir none;
    Recorder recorder;
    PadWatch watch{recorder.sink()};
    Watch() { watch.start(none.path(), none.path()); }
};

// How often the event loop wakes over a second of play doing nothing.
int wakeUpsOverASecond()
{
    int wakes = 0;
    const auto counting = QObject::connect(QAbstractEventDispatcher::instance(),
                                           &QAbstractEventDispatcher::awake, [&] { ++wakes; });
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(counting);
    return wakes;
}

int threads()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

} // namespace

class Gamepad : public QObject
{
    Q_OBJECT
private slots:
    void padButtonsInTheCapabilities_data();
    void padButtonsInTheCapabilities();
    void padsPresentAreThePadDevices();
    void withNoPadSdlIsStoppedAgainAndNothingPolls();
    void buttonsPressOnceAsTheyGoDown();
    void pollsAtTheFrameRateWhileAPadIsThere();
    void stickPressesPastItsThresholdAndRepeatsWhileHeld();
    void twoPadsAndUnplugging();
    void bindings_data();
    void bindings();
    void aPadPlaysTheWindow();
};

void Gamepad::padButtonsInTheCapabilities_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("pad");
    // capabilities/key as the kernel writes it, of real devices.
    QTest::newRow("Xbox 360 pad") << QByteArray("7cdb000000000000 0 0 0 0\n") << true;
    QTest::newRow("DualShock 4") << QByteArray("3fff000000000000 0 0 0 0\n") << true;
    QTest::newRow("flight stick (trigger, thumb)") << QByteArray("ffff00000000 0 0 0 0\n") << true;
    QTest::newRow("USB keyboard")
        << QByteArray("1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe\n")
        << false;
    QTest::newRow("mouse") << QByteArray("1f0000 0 0 0 0\n") << false;
    QTest::newRow("touch pad") << QByteArray("6420 30000 0 0 0 0\n") << false;
    QTest::newRow("touch screen") << QByteArray("400 0 0 0 0 0\n") << false;
    QTest::newRow("power button") << QByteArray("10000000000000 0\n") << false;
    QTest::newRow("nothing") << QByteArray("0\n") << false;
    QTest::newRow("not hexadecimal") << QByteArray("zz 0 0 0 0\n") << false;
}

void Gamepad::padButtonsInTheCapabilities()
{
    QFETCH(QByteArray, key);
    QFETCH(bool, pad);
    QCOMPARE(tessarin::PadNodes::hasPadButtons(key), pad);
}

void Gamepad::padsPresentAreThePadDevices()
{
    QTemporaryDir sys;
    QTemporaryDir dev;
    const auto device = [&](const char *node, const QByteArray &key) {
        QDir(sys.path()).mkpath(QStringLiteral("%1/device/capabilities").arg(node));
        QFile caps(sys.filePath(QStringLiteral("%1/device/capabilities/key").arg(node)));
        QVERIFY(caps.open(QIODevice::WriteOnly));
        caps.write(key);
        QFile nodeFile(dev.filePath(QString::fromLatin1(node)));
        QVERIFY(nodeFile.open(QIODevice::WriteOnly));
    };
    device("event0", "1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe\n");
    device("event3", "7cdb000000000000 0 0 0 0\n");
    device("event7", "1f0000 0 0 0 0\n");
    device("event12", "3fff000000000000 0 0 0 0\n");
    // A node without its device in sysfs (gone between the two) is none.
    QFile lone(dev.filePath(QStringLiteral("event20")));
    QVERIFY(lone.open(QIODevice::WriteOnly));
    QCOMPARE(tessarin::PadNodes::present(sys.path(), dev.path()),
             QStringList({dev.filePath(QStringLiteral("event12")),
                          dev.filePath(QStringLiteral("event3"))}));
}

void Gamepad::withNoPadSdlIsStoppedAgainAndNothingPolls()
{
    const int before = threads();
    Watch w;
    QVERIFY(!w.watch.polling());
    QCOMPARE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), Uint32(0));
    // Woken for a device that is no game controller after all: SDL comes
    // and goes, and leaves no thread behind.
    w.watch.wake();
    QVERIFY(!w.watch.polling());
    QCOMPARE(w.watch.padCount(), 0);
    QCOMPARE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), Uint32(0));
    QCOMPARE(threads(), before);
}

void Gamepad::buttonsPressOnceAsTheyGoDown()
{
    Watch w;
    VirtualPad pad;
    w.watch.wake();
    QVERIFY(w.watch.polling());
    QCOMPARE(w.watch.padCount(), 1);
    for (auto b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
                   SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK,
                   SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                   SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                   // not the game's
                   SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                   SDL_CONTROLLER_BUTTON_RIGHTSTICK})
        pad.click(b);
    // The right stick and the triggers are not the game's either.
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    QCOMPARE(w.recorder.presses,
             QStringList({"A", "B", "X", "Y", "Start", "Back", "Up", "Down", "Left", "Right"}));
}

void Gamepad::pollsAtTheFrameRateWhileAPadIsThere()
{
    const int bare = wakeUpsOverASecond();
    Watch w;
    VirtualPad pad;
    w.watch.wake();
    const int polls = wakeUpsOverASecond() - bare;
    // 62.5 a second, give or take the timer's own slack.
    QVERIFY2(polls >= 30 && polls <= 1000 / PadWatch::pollMs + 2,
             qPrintable(QString::number(polls)));
}

void Gamepad::stickPressesPastItsThresholdAndRepeatsWhileHeld()
{
    Watch w;
    VirtualPad pad;
    w.watch.wake();
    // Under the threshold: nothing.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 15000);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -15000);
    QCOMPARE(w.recorder.presses, QStringList());
    // Past it: one press, then the repeat of a held arrow key.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 17000);
    QCOMPARE(w.recorder.presses, QStringList({"Right"}));
    QTRY_VERIFY_WITH_TIMEOUT(w.recorder.presses.size() >= 3, 3000);
    QCOMPARE(w.recorder.presses.mid(1, 2), QStringList({"Right (repeat)", "Right (repeat)"}));
    const qint64 delay = w.recorder.at[1] - w.recorder.at[0];
    const qint64 interval = w.recorder.at[2] - w.recorder.at[1];
    QVERIFY2(delay >= PadWatch::repeatDelayMs - 2, qPrintable(QString::number(delay)));
    QVERIFY2(interval >= PadWatch::repeatIntervalMs - 2 && interval < PadWatch::repeatDelayMs,
             qPrintable(QString::number(interval)));
    // Back between release and press: still held, so a push past the
    // threshold again is no new press; under the release point it lets go,
    // and the next push is a new press.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 13000);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    QVERIFY(!w.recorder.presses.mid(1).contains("Right"));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 11000);
    w.recorder.presses.clear();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    QCOMPARE(w.recorder.presses.value(0), QStringLiteral("Right"));
    // The other way, and up and down.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    w.recorder.presses.clear();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -20000);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 20000);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    QCOMPARE(w.recorder.presses, QStringList({"Left", "Up", "Down"}));
}

void Gamepad::twoPadsAndUnplugging()
{
    Watch w;
    auto first = std::make_unique<VirtualPad>();
    w.watch.wake();
    // A second pad plugged in while SDL runs is SDL's to see.
    VirtualPad second;
    QTRY_COMPARE(w.watch.padCount(), 2);
    // The same direction on both pads is one held direction.
    first->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    second.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    first->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    QCOMPARE(w.recorder.presses, QStringList({"Right"}));
    second.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    second.click(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    QCOMPARE(w.recorder.presses, QStringList({"Right", "Right"}));
    // A pad unplugged while its direction is held lets go of it.
    first->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    first.reset();
    QTRY_COMPARE(w.watch.padCount(), 1);
    QVERIFY(w.watch.polling());
    second.click(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    QCOMPARE(w.recorder.presses, QStringList({"Right", "Right", "Left", "Left"}));
    // The last pad gone: SDL stops, and so does the polling.
    second.unplug();
    QTRY_VERIFY(!w.watch.polling());
    QCOMPARE(w.watch.padCount(), 0);
    QCOMPARE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), Uint32(0));
    // A new pad wakes it again.
    VirtualPad third;
    w.watch.wake();
    QVERIFY(w.watch.polling());
    third.click(SDL_CONTROLLER_BUTTON_A);
    QCOMPARE(w.recorder.presses.last(), QStringLiteral("A"));
}

void Gamepad::bindings_data()
{
    QTest::addColumn<PadButton>("button");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<QString>("action");
    // As the bindings are given to the player: D-pad and left stick move the
    // figure, A drops, B cancels, X refreshes, Y hints, Start NEW, Back help;
    // in a panel the D-pad moves the focus, A presses, B closes.
    const struct
    {
        PadButton button;
        const char *play;
        const char *panel;
    } rows[] = {
        {PadButton::Up, "MoveUp", "FocusPrevious"},
        {PadButton::Down, "MoveDown", "FocusNext"},
        {PadButton::Left, "MoveLeft", "FocusPrevious"},
        {PadButton::Right, "MoveRight", "FocusNext"},
        {PadButton::A, "Drop", "Press"},
        {PadButton::B, "Cancel", "Close"},
        {PadButton::X, "Refresh", ""},
        {PadButton::Y, "Hint", ""},
        {PadButton::Start, "NewGame", ""},
        {PadButton::Back, "OpenHelp", ""},
    };
    for (const auto &r : rows) {
        QTest::addRow("%s in play", nameOf(r.button))
            << r.button << false << false << QString::fromLatin1(r.play);
        QTest::addRow("%s in a panel", nameOf(r.button))
            << r.button << false << true << QString::fromLatin1(r.panel);
    }
    // Held directions repeat in play only.
    QTest::newRow("held Left in play")
        << PadButton::Left << true << false << QStringLiteral("MoveLeft (repeat)");
    QTest::newRow("held Down in a panel") << PadButton::Down << true << true << QString();
}

void Gamepad::bindings()
{
    QFETCH(PadButton, button);
    QFETCH(bool, repeat);
    QFETCH(bool, panelOpen);
    QFETCH(QString, action);

    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList done;
    const auto play = [&](PlayAction a, bool autoRepeat) {
        done << nameOf(a) + (autoRepeat ? QStringLiteral(" (repeat)") : "");
    };
    const auto panel = [&](PanelAction a) { done << nameOf(a); };
    GamepadInput input(&window, play, panel, [&] { return panelOpen; });
    input.press(button, repeat);
    QCOMPARE(done, action.isEmpty() ? QStringList() : QStringList{action});
    // Not the active window: the press is the desktop's.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    done.clear();
    input.press(button, repeat);
    QCOMPARE(done, QStringList());
}

void Gamepad::aPadPlaysTheWindow()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The window's watch, with no pad of the machine's own.
    QTemporaryDir none;
    PadWatch *watch = nullptr;
    w.gamepad().setWatcher([&](tessarin::PadPress press) {
        auto own = std::make_unique<PadWatch>(std::move(press));
        own->start(none.path(), none.path());
        watch = own.get();
        return own;
    });
    // A moment after the first frame.
    QTRY_VERIFY(w.gamepad().watching());
    QVERIFY(!watch->polling());
    VirtualPad pad;
    watch->wake();
    QVERIFY(watch->polling());

    // A whole placement: down twice, left four times, A.
    const tessarin::FormControls &ui = w.ui();
    setFigure(f.s().fig, "100000000");
    setFigure(f.s().fig2, "011000000");
    f.game().setMargins();
    w.draw_fig();
    QCOMPARE(ui.Image2->pos(), QPoint(558, 0));
    f.s().score = 12;
    for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN})
        pad.click(b);
    for (int i = 0; i < 4; ++i)
        pad.click(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    QCOMPARE(ui.Image2->pos(), QPoint(357, 102));
    pad.click(SDL_CONTROLLER_BUTTON_A);
    QCOMPARE(f.s().poligon[3][8], 1);
    QCOMPARE(f.s().score, 13);
    QCOMPARE(ui.Label5->text(), QStringLiteral("13"));
    QCOMPARE(ui.Image2->pos(), QPoint(558, 0));
    QCOMPARE(f.s().fig[1][2], 1); // the next figure is current

    // B sends a moved figure back; X refreshes for 5 points.
    pad.click(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    QVERIFY(w.keyboardDrag());
    pad.click(SDL_CONTROLLER_BUTTON_B);
    QVERIFY(!w.keyboardDrag());
    QCOMPARE(ui.Image2->pos(), QPoint(558, 0));
    const QString figureBefore = figureText(f.s().fig2);
    pad.click(SDL_CONTROLLER_BUTTON_X);
    QCOMPARE(f.s().score, 8);
    QCOMPARE(ui.Label5->text(), QStringLiteral("8"));
    QCOMPARE(figureText(f.s().fig), figureBefore);

    // Start: the name panel, the keyboard in its name box. Down: START; A
    // presses it, and a new game begins.
    pad.click(SDL_CONTROLLER_BUTTON_START);
    QVERIFY(ui.Panel2->isVisible());
    QCOMPARE(QApplication::focusWidget(), ui.Edit1);
    pad.click(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    QCOMPARE(QApplication::focusWidget(), ui.Button3);
    // Under the panel the D-pad is the panel's: the figure stays.
    QCOMPARE(ui.Image2->pos(), QPoint(558, 0));
    pad.click(SDL_CONTROLLER_BUTTON_A);
    QVERIFY(ui.Panel2->isHidden());
    QCOMPARE(f.s().score, 0);
    QCOMPARE(ui.Label5->text(), QStringLiteral("0"));

    // Back: the help in English, the keyboard in its text. Down: "ukr"
    // ("eng" is off while English shows); A: the Ukrainian help. B closes it.
    pad.click(SDL_CONTROLLER_BUTTON_BACK);
    QVERIFY(ui.Panel3->isVisible());
    QCOMPARE(QApplication::focusWidget(), ui.Memo1);
    pad.click(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    QCOMPARE(QApplication::focusWidget(), ui.Label3);
    pad.click(SDL_CONTROLLER_BUTTON_A);
    QCOMPARE(ui.Label13->text(), QStringLiteral("Як грати в гру Tessarin"));
    // The keyboard went back to the text with it; up goes round to "close".
    QCOMPARE(QApplication::focusWidget(), ui.Memo1);
    pad.click(SDL_CONTROLLER_BUTTON_DPAD_UP);
    QCOMPARE(QApplication::focusWidget(), ui.Label12);
    pad.click(SDL_CONTROLLER_BUTTON_B);
    QVERIFY(ui.Panel3->isHidden());

    // Unplugged: the polling ends.
    pad.unplug();
    QTRY_VERIFY(!watch->polling());
    QVERIFY(f.errors.isEmpty());
}

QTEST_MAIN(Gamepad)
#include "app_gamepad.moc"
