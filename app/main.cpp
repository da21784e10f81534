// The program block: the application with its title, the one window, the
// event loop. No command-line arguments are read; the data folder mms/ is
// found in the working directory.
#include "app/tform1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The title is the application name only: a display name would be
    // appended to every window caption.
    QApplication::setApplicationName(tessarin::TForm1::applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral("1.2.0.0"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/icon.png")));
    // Ties the window to the installed desktop entry (Wayland app id, portals).
    QApplication::setDesktopFileName(QStringLiteral("io.github.tessarin.Tessarin"));

    tessarin::TForm1 form;
    form.show();
    return app.exec();
}
