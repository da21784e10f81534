// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Raises sound cues through the real window, as the rules do:
//   windowcue [--gate-off] [--wait MS] CUE...
// Same arguments as playcue. The cues go through TForm1::playCue, so
// --gate-off unticks "Sound effects" (CheckBox2) first. The cues are raised
// half a second after the window is made, when its sounds have loaded. After
// --wait MS the program ends as the game does, letting a cue still playing end.
#include "cuedriverargs.h"

#include "app/lateparts.h"
#include "app/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

using tessarin::Cue;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const std::optional<CueDriverArgs> args =
        parseCueDriverArgs(app.arguments().mid(1), "windowcue");
    if (!args)
        return 2;

    tessarin::LateParts::setFolder(QStringLiteral(TESSARIN_MODULE_DIR));
    int status = 0;
    tessarin::SoundOutlet::Tail sound;
    {
        tessarin::TForm1 form;
        form.ui().CheckBox2->setChecked(args->gate);
        QTimer::singleShot(500, &form, [&] {
            for (Cue cue : args->cues)
                form.playCue(cue);
            QTimer::singleShot(args->waitMs, &app, &QCoreApplication::quit);
        });
        status = app.exec();
        sound = form.sound().detach();
    }
    // The program's own ending: the sound engine outlives the window and
    // plays out a cue raised just before the close.
    sound.finish();
    // As the game ends: without the libraries' static destructors, one of
    // which (Qt 6.4's PulseAudio engine) can abort once streams have played.
    std::fflush(nullptr);
    std::_Exit(status);
}
