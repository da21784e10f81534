// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first painted frame, or on to idle, for counting
// instructions (callgrind) without a hook in the game: builds the window
// exactly as the program block does, runs the event loop, and ends the process
// the moment the event that painted the first complete frame has been handled,
// or the moment the loop first goes to sleep with all of the start-up done.
//
//   tessarin_first_paint game        the game's TForm1; run it where mms/ is.
//                                    Complete: the board, with the saved game
//                                    loaded at the first activation, painted.
//   tessarin_first_paint reference   the reference window; complete at its
//                                    first paint.
//   tessarin_first_paint game-idle   the game left alone, on to idle: the
//                                    first frame, the saved game loaded, the
//                                    late controls made, the signal watch
//                                    started, the pads watched (the gamepad
//                                    module loaded), and then the event loop
//                                    about to sleep. A window left alone
//                                    makes no sound engine: one made is a
//                                    fault (status 1).
//   tessarin_first_paint game-idle-sound  as game-idle, and the sound engine
//                                    made and its files settled too. The
//                                    engine comes at the player's first
//                                    request: one key (S, the score read out),
//                                    given once the saved game is loaded.
//   tessarin_first_paint reference-idle  the reference window, its first
//                                    paint and then the loop about to sleep.
//
// The watch lives here in the bench program (an override of notify and the
// event dispatcher's aboutToBlock), not in the game. The process ends with
// _Exit: nothing after the frame, or the idle loop, is counted. Idle that does
// not come within a minute ends the run with status 1 and what is missing.
#include "app/builtinpictures.h"
#include "app/imagecontrol.h"
#include "app/lateparts.h"
#include "app/sessionend.h"
#include "app/signalwatch.h"
#include "app/tform1.h"
#include "app/translations.h"
#include "bench/reference/referencewindow.h"
#include "save/datafile.h"
#include "tessarin_version.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

class WatchingApplication : public QApplication
{
public:
    using QApplication::QApplication;

    // The widget whose painting makes the frame complete, and when.
    QWidget *target = nullptr;
    std::function<bool()> complete;
    // On to idle: the loop runs on after the frame until it is about to sleep
    // with `idle` holding.
    bool toIdle = false;
    std::function<bool()> idle;
    // Called each time the loop is about to sleep, before idle is asked.
    std::function<void()> beforeSleep;
    // What is missing while idle has not come.
    std::function<QByteArray()> missing;

    bool painted() const { return m_painted; }

    // Watches the loop for its first sleep once idle holds.
    void watchIdle()
    {
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, [this] {
                             if (beforeSleep)
                                 beforeSleep();
                             if (m_painted && idle()) {
                                 std::fflush(nullptr);
                                 std::_Exit(0);
                             }
                         });
        m_clock.start();
        // Not a time to wait for: a run that never gets there is a fault.
        auto *guard = new QTimer(this);
        QObject::connect(guard, &QTimer::timeout, [this] {
            if (m_clock.elapsed() < idleLimitMs)
                return;
            std::fprintf(stderr, "tessarin_first_paint: not idle after %d s: %s\n",
                         idleLimitMs / 1000, missing ? missing().constData() : "");
            std::fflush(nullptr);
            std::_Exit(1);
        });
        guard->start(1000);
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (receiver == target && event->type() == QEvent::Paint && complete())
            m_painted = true;
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        // The outermost event that led to the paint is done: the frame is
        // flushed to the window.
        if (m_painted && m_depth == 0 && !toIdle) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        return result;
    }

private:
    static constexpr int idleLimitMs = 60000;
    int m_depth = 0;
    bool m_painted = false;
    QElapsedTimer m_clock;
};

} // namespace

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "";
    const bool withSound = std::strcmp(mode, "game-idle-sound") == 0;
    const bool gameIdle = std::strcmp(mode, "game-idle") == 0 || withSound;
    const bool game = std::strcmp(mode, "game") == 0 || gameIdle;
    const bool toIdle = gameIdle || std::strcmp(mode, "reference-idle") == 0;
    if (!game && std::strcmp(mode, "reference") != 0 && std::strcmp(mode, "reference-idle") != 0) {
        std::fprintf(stderr, "usage: tessarin_first_paint game|reference|game-idle|game-idle-sound|"
                             "reference-idle\n");
        return 2;
    }
    WatchingApplication app(argc, argv);
    app.toIdle = toIdle;
    std::unique_ptr<tessarin::SessionEnd> sessionEnd;
    std::unique_ptr<tessarin::SignalWatch> signalWatch;
    bool watchStarted = false;
    if (game) {
        // As the program block does, the translations compiled in as well.
        tessarin::Translations::install();
        QApplication::setApplicationName(tessarin::ErrorReport::title());
        QApplication::setApplicationVersion(QStringLiteral(TESSARIN_FILE_VERSION));
        QApplication::setWindowIcon(tessarin::gameIcon());
        QApplication::setDesktopFileName(QStringLiteral("io.github.tessarin.Tessarin"));
        QStringList kept;
        for (const char *name : tessarin::datafiles::keptNames)
            kept << QString::fromLatin1(name);
        tessarin::DataFile::removeStaleTemporaries(QString::fromLatin1(tessarin::datafiles::folder),
                                                   kept);
        auto *form = new tessarin::TForm1;
        // Found by name: ui() would make the controls the window leaves out of
        // its first frame.
        auto *board = form->findChild<tessarin::ImageControl *>(QStringLiteral("Image1"));
        app.target = board;
        app.complete = [board] { return !board->picture().isNull(); };
        if (toIdle) {
            // The modules of the build, where the program finds them beside
            // itself.
            tessarin::LateParts::setFolder(QStringLiteral(TESSARIN_MODULE_DIR));
            // As the program block does.
            const auto save = [form](QString *why) { return form->saveForExit(why); };
            sessionEnd = std::make_unique<tessarin::SessionEnd>(save);
            signalWatch = std::make_unique<tessarin::SignalWatch>(save);
            QTimer::singleShot(500, form, [&] {
                signalWatch->start();
                watchStarted = true;
            });
            // The player's first request, once the saved game is loaded (the
            // request that starts the sound engine).
            app.beforeSleep = [form, withSound, asked = false]() mutable {
                if (form->soundStarted() && !withSound) {
                    std::fprintf(stderr,
                                 "tessarin_first_paint: a sound engine made with no request\n");
                    std::fflush(nullptr);
                    std::_Exit(1);
                }
                if (!withSound || asked || !form->activated())
                    return;
                asked = true;
                QMetaObject::invokeMethod(
                    form, [form] { form->act(tessarin::PlayAction::ReadStatus); },
                    Qt::QueuedConnection);
            };
            const auto lateMade = [form] {
                return form->findChild<QLineEdit *>(QStringLiteral("Edit1")) != nullptr;
            };
            app.idle = [form, lateMade, withSound, &watchStarted] {
                return form->activated() && lateMade() && watchStarted &&
                       form->gamepad().watching() && (!withSound || form->soundSettled());
            };
            app.missing = [form, lateMade, withSound, &watchStarted] {
                QByteArray m;
                if (!form->activated())
                    m += " the saved game";
                if (!lateMade())
                    m += " the late controls";
                if (!watchStarted)
                    m += " the signal watch";
                if (!form->gamepad().watching())
                    m += " the pads' watch";
                if (withSound && !form->soundSettled())
                    m += form->soundStarted() ? " the sound files" : " the sound engine";
                return m;
            };
        }
        form->show();
    } else {
        auto *window = new tessarin::bench::ReferenceWindow;
        app.target = window;
        app.complete = [] { return true; };
        app.idle = [] { return true; };
        window->show();
    }
    if (toIdle)
        app.watchIdle();
    return app.exec();
}
