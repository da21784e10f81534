// Raises sound cues through the real window, as the rules do:
//   windowcue [--gate-off] [--wait MS] CUE...
// Same arguments as playcue. The cues go through TForm1::playCue, so
// --gate-off unticks "Sound effects" (CheckBox2) first. The cues are raised
// half a second after the window is made, when its sounds have loaded.
#include "cuenames.h"

#include "app/lateparts.h"
#include "app/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QTextStream>
#include <QTimer>

using tessarin::Cue;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bool gate = true;
    int waitMs = 1500;
    QList<Cue> cues;
    QStringList args = app.arguments().mid(1);
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--gate-off")) {
            gate = false;
        } else if (arg == QLatin1String("--wait") && !args.isEmpty()) {
            waitMs = args.takeFirst().toInt();
        } else if (const auto cue = cueByName(arg)) {
            cues.append(*cue);
        } else {
            QTextStream(stderr) << "windowcue: unknown argument " << arg << '\n';
            return 2;
        }
    }

    tessarin::LateParts::setFolder(QStringLiteral(TESSARIN_MODULE_DIR));
    tessarin::TForm1 form;
    form.ui().CheckBox2->setChecked(gate);
    QTimer::singleShot(500, &form, [&] {
        for (Cue cue : cues)
            form.playCue(cue);
        QTimer::singleShot(waitMs, &app, &QCoreApplication::quit);
    });
    return app.exec();
}
