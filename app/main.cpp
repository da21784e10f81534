// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program block: the application with its title, the one window, the
// event loop. The data folder mms/ is found in the working directory.
#include "app/builtinpictures.h"
#include "app/folderlock.h"
#include "app/sessionend.h"
#include "app/signalwatch.h"
#include "app/startup.h"
#include "app/tform1.h"
#include "app/translations.h"
#include "save/datafile.h"
#include "tessarin_version.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // The command line (--help, --version), the display platform and a word on
    // standard error when mms/ is missing, all before any window system is used
    // and all in the player's language.
    tessarin::StartOptions start = tessarin::prepareStart(argc, argv);
    if (start.exitNow)
        return start.exitCode;

    QApplication app(argc, argv);
    // Qt has its own connection to the display now.
    start.displayHeld.reset();
    // Our strings and Qt's in the player's language, English otherwise.
    tessarin::Translations::install();
    // The title is the application name only: a display name would be
    // appended to every window caption.
    QApplication::setApplicationName(tessarin::ErrorReport::title());
    QApplication::setApplicationVersion(QStringLiteral(TESSARIN_FILE_VERSION));
    QApplication::setWindowIcon(tessarin::gameIcon());
    // Ties the window to the installed desktop entry (Wayland app id, portals).
    QApplication::setDesktopFileName(QStringLiteral("io.github.tessarin.Tessarin"));

    // One game per data folder; a second copy leaves everything as it is.
    tessarin::FolderLock lock(QString::fromLatin1(tessarin::datafiles::folder));
    if (!lock.take())
        return 1;
    // With the lock held no other copy is saving: a temporary file beside our
    // files is one a killed save left.
    QStringList kept;
    for (const char *name : tessarin::datafiles::keptNames)
        kept << QString::fromLatin1(name);
    tessarin::DataFile::removeStaleTemporaries(QString::fromLatin1(tessarin::datafiles::folder),
                                               kept);

    int status = 0;
    tessarin::SoundOutlet::Tail sound;
    {
        tessarin::TForm1 form;
        // Signals and the end of the desktop session save as the close does.
        tessarin::SessionEnd sessionEnd([&form](QString *why) { return form.saveForExit(why); });
        tessarin::SignalWatch watch([&form](QString *why) { return form.saveForExit(why); });
        form.show();
        // The watch's thread comes after the first frame, as the late
        // controls do (half a second on); until then the loop has not yet
        // taken a key. The form is its context: gone with the form, the timer
        // cannot fire while the last cue plays out after the window.
        QTimer::singleShot(500, &form, [&watch] { watch.start(); });
        status = app.exec();
        sound = form.sound().detach();
    }
    lock.release();
    // A cue raised just before the close (a last placement, say) is heard to
    // its end, with the window gone and the data folder free for a new start.
    sound.finish();
    // The window is gone and the game saved. Qt 6.4's PulseAudio engine can
    // abort in its global destructor once streams have played (about one exit
    // in ten), so the process ends here without the libraries' static
    // destructors. Sanitizer builds exit normally so leak checking still runs.
#if !defined(__SANITIZE_ADDRESS__)
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}
