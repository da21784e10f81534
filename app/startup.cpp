// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "app/scoresprinter.h"
#include "app/translations.h"
#include "data/datafiles.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace tessarin {

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

QString missingDataLine()
{
    const QString folder = QDir::current().absoluteFilePath(QString::fromLatin1(datafiles::folder));
    const QString bitmap =
        QDir::current().absoluteFilePath(QString::fromLatin1(datafiles::background));
    // Non-blocking: a FIFO in the bitmap's place must not hold the start up
    // (the window's own reader refuses it later with the designed box).
    // Opened by its relative name, as the window reads it: the working
    // folder's name need not be UTF-8, and its decoded form names nothing.
    const int fd = ::open(datafiles::background, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    //: %1 is a folder, %2 a file in it, %3 the system's reason.
    return QCoreApplication::translate("tessarin::Startup",
                                       "tessarin: no game data in %1: cannot read %2 (%3)")
               .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(bitmap), reason) +
           QLatin1Char('\n');
}

namespace {

// What is printed before the window exists is in the player's language: a
// text-only application object carries the translators for that moment and
// needs no display. The window's own application is made after it is gone.
class TextApplication
{
public:
    TextApplication(int argc, char **argv) : m_argc(argc)
    {
        if (QCoreApplication::instance())
            return;
        m_app.emplace(m_argc, argv);
        Translations::install();
    }

private:
    int m_argc;
    std::optional<QCoreApplication> m_app;
};

// Prints what the command line asked for; the exit status.
int answer(const CommandLine &commandLine)
{
    switch (commandLine.outcome) {
    case CommandLine::Outcome::Play:
        break;
    case CommandLine::Outcome::Error:
        print(stderr, commandLine.text);
        break;
    case CommandLine::Outcome::Help:
    case CommandLine::Outcome::Version:
        print(stdout, commandLine.text);
        break;
    case CommandLine::Outcome::Scores:
        // No window and no display: the file is read and printed, nothing written.
        return printBestGames();
    case CommandLine::Outcome::Stats:
        return printStats(commandLine.csv);
    }
    return commandLine.exitCode();
}

} // namespace

StartOptions prepareStart(int argc, char **argv)
{
    StartOptions start;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    start.commandLine = parseCommandLine(arguments);
    if (start.commandLine.outcome != CommandLine::Outcome::Play) {
        const TextApplication text(argc, argv);
        // Read again, so that the texts, Qt's complaints included, are translated.
        start.commandLine = parseCommandLine(arguments);
        start.exitNow = true;
        start.exitCode = answer(start.commandLine);
        return start;
    }

    PlatformSituation situation;
    situation.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    situation.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    situation.x11Display = qgetenv("DISPLAY");
    situation.platformGiven = start.commandLine.platformGiven;
    situation.xcbPluginFound = !situation.waylandDisplay.isEmpty() && xcbPluginInstalled();
    const QByteArray platform = choosePlatform(situation);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    DisplaySituation display;
    display.platform = start.commandLine.platformGiven
                           ? start.commandLine.platformName.toLocal8Bit()
                           : qgetenv("QT_QPA_PLATFORM");
    display.sessionType = qgetenv("XDG_SESSION_TYPE");
    display.waylandDisplay = situation.waylandDisplay;
    display.x11Display = situation.x11Display;
    display.displayGiven = start.commandLine.displayGiven;
    if (noDisplay(display)) {
        const TextApplication text(argc, argv);
        print(stderr, noDisplayLine());
        start.exitNow = true;
        start.exitCode = 1;
        return start;
    }
    // A display named but not there (a server that is gone, a stale DISPLAY
    // with no Wayland): Qt would abort with a core dump. Asked only where Qt
    // would try nothing but X and Wayland.
    if (display.displayGiven)
        display.x11Display = start.commandLine.displayName.toLocal8Bit();
    DisplayReach reach;
    bool judged = true;
    for (const QByteArray &name : platformsTried(display)) {
        if (name == "xcb")
            reach.x11 = x11DisplayAnswers(display.x11Display, &start.displayHeld);
        else if (name.startsWith("wayland"))
            reach.wayland = waylandDisplayAnswers(display.waylandDisplay);
        else
            judged = false;
    }
    const QStringList unreachable = judged ? unreachableDisplays(display, reach) : QStringList();
    if (!unreachable.isEmpty()) {
        const TextApplication text(argc, argv);
        print(stderr, unreachableLine(unreachable));
        start.exitNow = true;
        start.exitCode = 1;
        return start;
    }

    if (!missingDataLine().isEmpty()) {
        // Read again under the translators.
        const TextApplication text(argc, argv);
        print(stderr, missingDataLine());
    }
    return start;
}

} // namespace tessarin
