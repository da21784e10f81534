// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "app/scoresprinter.h"
#include "app/translations.h"
#include "data/datafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace tessarin {

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

QByteArray choosePlatform(const PlatformSituation &situation)
{
    if (situation.waylandDisplay.isEmpty() || !situation.qpaPlatform.isEmpty() ||
        situation.platformGiven)
        return {};
    if (situation.x11Display.isEmpty() || !situation.xcbPluginFound)
        return {};
    // An X display that cannot be used (a stale DISPLAY, XWayland refusing
    // the client) still leaves the Wayland one.
    return QByteArrayLiteral("xcb;wayland");
}

QList<QByteArray> platformsTried(const DisplaySituation &situation)
{
    // Qt's own choice on Linux: xcb, or wayland in a session that says it is
    // one. A list ("wayland;xcb") is tried in turn.
    QByteArray platforms = situation.platform;
    if (platforms.isEmpty())
        platforms = situation.sessionType == "wayland" ? QByteArrayLiteral("wayland")
                                                       : QByteArrayLiteral("xcb");
    QList<QByteArray> names;
    for (const QByteArray &entry : platforms.split(';')) {
        const QByteArray name = entry.split(':').constFirst().trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QStringList unreachableDisplays(const DisplaySituation &situation, const DisplayReach &reach)
{
    const QList<QByteArray> names = platformsTried(situation);
    QStringList displays;
    for (const QByteArray &name : names) {
        if (name == "xcb" && !reach.x11)
            displays << QString::fromLocal8Bit(situation.x11Display);
        else if (name.startsWith("wayland") && !reach.wayland)
            displays << QString::fromLocal8Bit(situation.waylandDisplay.isEmpty()
                                                   ? QByteArrayLiteral("wayland-0")
                                                   : situation.waylandDisplay);
        else
            return {}; // Qt may open this one (or it is not ours to judge)
    }
    displays.removeDuplicates();
    return displays;
}

QString unreachableLine(const QStringList &displays)
{
    //: %1 names the displays tried (":1", "wayland-0"); DISPLAY and -display are
    //: names to type as they stand
    return QCoreApplication::translate(
               "tessarin::Startup",
               "tessarin: no display could be opened: nothing answers at %1. Start the game from a "
               "desktop session, or name a running X display with DISPLAY=:0 or -display :0.")
               .arg(displays.join(QStringLiteral(", "))) +
           QLatin1Char('\n');
}

bool x11DisplayAnswers(const QByteArray &name, std::shared_ptr<void> *held)
{
    int screen = 0;
    xcb_connection_t *connection =
        xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screen);
    const bool answers = xcb_connection_has_error(connection) == 0;
    if (answers && held)
        held->reset(connection,
                    [](void *c) { xcb_disconnect(static_cast<xcb_connection_t *>(c)); });
    else
        xcb_disconnect(connection);
    return answers;
}

bool waylandDisplayAnswers(const QByteArray &name)
{
    // libwayland's own rule: an absolute name is the socket, any other lies in
    // XDG_RUNTIME_DIR; none is wayland-0.
    QByteArray path = name.isEmpty() ? QByteArrayLiteral("wayland-0") : name;
    if (!path.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + '/' + path;
    }
    sockaddr_un address{};
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

bool noDisplay(const DisplaySituation &situation)
{
    if (!situation.x11Display.isEmpty() || situation.displayGiven ||
        !situation.waylandDisplay.isEmpty())
        return false;
    for (const QByteArray &name : platformsTried(situation)) {
        if (name != "xcb")
            return false;
    }
    return true;
}

QString noDisplayLine()
{
    //: DISPLAY and -display are names to type as they stand
    return QCoreApplication::translate(
        "tessarin::Startup",
        "tessarin: no display could be opened: DISPLAY is not set. Start the game from a "
        "desktop session, or name an X display with DISPLAY=:0 or -display :0.\n");
}

QStringList platformPluginFolders()
{
    QStringList folders;
    const QString platformPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platformPath.isEmpty())
        folders << platformPath;
    const QStringList pluginPaths =
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &path : pluginPaths)
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

bool xcbPluginInstalled()
{
    for (const QString &folder : platformPluginFolders()) {
        if (QFileInfo(folder + QStringLiteral("/libqxcb.so")).isFile())
            return true;
    }
    return false;
}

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
