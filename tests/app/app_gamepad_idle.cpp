// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// No pad, no cost: the gamepad module comes after the first frame, and with
// no pad it starts no thread, does not load SDL and does not wake the event
// loop. (This test
// links neither SDL nor the module's code: what it finds mapped, the window
// loaded.)
#include "formfixture.h"

#include "app/formcontrols.h"
#include "app/imagecontrol.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>

namespace {

// Whether a file whose name holds `name` is mapped into the process.
bool mapped(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/maps");
    return maps.readAll().contains(name);
}

int threads()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

// The first paint of the board with its picture: what was mapped then.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget *board) : m_board(board) { board->installEventFilter(this); }
    bool painted = false;
    bool sdlMapped = false;
    bool moduleMapped = false;
    int threadsThen = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!painted && watched == m_board && event->type() == QEvent::Paint &&
            !static_cast<tessarin::ImageControl *>(m_board)->picture().isNull()) {
            painted = true;
            sdlMapped = mapped("libSDL2");
            moduleMapped = mapped("libtessarin-gamepad");
            threadsThen = threads();
        }
        return false;
    }

private:
    QWidget *m_board;
};

// How often the event loop wakes over `ms` of doing nothing, the timer that
// ends the wait among them.
int wakeUpsOver(int ms)
{
    int wakes = 0;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const auto counting =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakes; });
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(counting);
    return wakes;
}

} // namespace

class GamepadIdle : public QObject
{
    Q_OBJECT
private slots:
    void noPadNoCost();
};

void GamepadIdle::noPadNoCost()
{
    if (QDir(QStringLiteral("/dev/input"))
            .entryList({QStringLiteral("event*")}, QDir::System)
            .size())
        QSKIP("this machine has input devices: a pad among them would be found");
    QVERIFY(!mapped("libSDL2"));
    // The event loop alone: entered, and woken by its own end.
    const int bare = wakeUpsOver(1000);
    FormFixture f(FormFixture::AsStarted{});
    FirstFrame frame(f.form().findChild<QWidget *>(QStringLiteral("Image1")));
    f.showAndActivate();
    QTRY_VERIFY(frame.painted);
    QVERIFY(!frame.sdlMapped);
    QVERIFY(!frame.moduleMapped);

    // The module a moment later; SDL, with the forty libraries it brings,
    // waits for a pad.
    QTRY_VERIFY(f.form().gamepad().watching());
    QVERIFY(mapped("libtessarin-gamepad"));
    QVERIFY(!mapped("libSDL2"));
    QVERIFY(!dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD));
    QCOMPARE(threads(), frame.threadsThen);

    // Idle: once the late controls are in, the loop sleeps.
    QTRY_VERIFY(f.form().findChild<QWidget *>(QStringLiteral("Edit1")));
    wakeUpsOver(100);
    QCOMPARE(wakeUpsOver(1000), bare);
}

QTEST_MAIN(GamepadIdle)
#include "app_gamepad_idle.moc"
