// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Raises sound cues the way the window does, for the playback tests:
//   playcue [--gate-off] [--wait MS] CUE...
// CUE is a cue name (Placement, SingleLine, ...). The cues are raised one
// after the other at once, as a rule raises them, once every sound has loaded;
// the program then stays up for MS milliseconds (default 1500) so the sound
// can be heard, and exits 0. With --gate-off nothing is played (the "Sound
// effects" box unticked). Prints how long the play() calls took on stdout.
#include "cuedriverargs.h"

#include "app/sound/soundplayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

using tessarin::Cue;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<CueDriverArgs> args = parseCueDriverArgs(app.arguments().mid(1), "playcue");
    if (!args)
        return 2;

    tessarin::SoundPlayer player;
    QObject::connect(&player, &tessarin::SoundPlayer::loaded, &app, [&] {
        QElapsedTimer timer;
        timer.start();
        for (Cue cue : args->cues) {
            if (args->gate)
                player.play(cue);
        }
        QTextStream(stdout) << "play took " << timer.nsecsElapsed() / 1000 << " us\n";
        QTimer::singleShot(args->waitMs, &app, &QCoreApplication::quit);
    });
    const int status = app.exec();
    player.finish();
    return status;
}
