// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The display half of the start (declared in startup.h): which platform Qt
// is asked for, and whether the displays it would try answer at all.
#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace tessarin {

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

} // namespace tessarin
