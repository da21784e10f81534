// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first painted frame, for counting instructions (callgrind)
// without a hook in the game: builds the window exactly as the program block
// does, runs the event loop, and ends the process the moment the event that
// painted the first complete frame has been handled.
//
//   tessarin_first_paint game        the game's TForm1; run it where mms/ is.
//                                    Complete: the board, with the saved game
//                                    loaded at the first activation, painted.
//   tessarin_first_paint reference   the reference window; complete at its
//                                    first paint.
//
// The watch lives here in the bench program (an override of notify), not in
// the game. The process ends with _Exit: nothing after the frame is counted.
#include "app/builtinpictures.h"
#include "app/imagecontrol.h"
#include "app/tform1.h"
#include "app/translations.h"
#include "bench/reference/referencewindow.h"
#include "save/datafile.h"
#include "tessarin_version.h"

#include <QApplication>
#include <QIcon>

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

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (receiver == target && event->type() == QEvent::Paint && complete())
            m_painted = true;
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        // The outermost event that led to the paint is done: the frame is
        // flushed to the window.
        if (m_painted && m_depth == 0) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        return result;
    }

private:
    int m_depth = 0;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const bool game = argc > 1 && std::strcmp(argv[1], "game") == 0;
    if (argc < 2 || (!game && std::strcmp(argv[1], "reference") != 0)) {
        std::fprintf(stderr, "usage: tessarin_first_paint game|reference\n");
        return 2;
    }
    WatchingApplication app(argc, argv);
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
        form->show();
    } else {
        auto *window = new tessarin::bench::ReferenceWindow;
        app.target = window;
        app.complete = [] { return true; };
        window->show();
    }
    return app.exec();
}
