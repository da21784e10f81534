// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/commandline.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessarin {

// Everything the program does before the application object exists: reads the
// command line (answering --help, --version and mistakes at once), picks the
// display platform (exit 1 with one line when there is no display to open) and
// says on standard error when the data folder is missing. When `exitNow` is set, main() returns
// `exitCode` without creating a window.
struct StartOptions
{
    CommandLine commandLine;
    bool exitNow = false;
    int exitCode = 0;
};
StartOptions prepareStart(int argc, char **argv);

// The display platform on a Wayland session. XWayland lets "Stay On Top" and
// the centring of the window work, which Qt's Wayland platform cannot, so the
// game asks for xcb when the session has an X display and Qt has its xcb
// plugin. A platform already chosen (QT_QPA_PLATFORM or -platform) stands.
struct PlatformSituation
{
    QByteArray waylandDisplay;   // WAYLAND_DISPLAY
    QByteArray qpaPlatform;      // QT_QPA_PLATFORM
    QByteArray x11Display;       // DISPLAY
    bool platformGiven = false;  // -platform on the command line
    bool xcbPluginFound = false; // Qt's xcb platform plugin is installed
};
// The value for QT_QPA_PLATFORM, or an empty array to leave Qt's own choice.
QByteArray choosePlatform(const PlatformSituation &situation);

// What decides whether Qt can open a display at all.
struct DisplaySituation
{
    QByteArray platform;       // -platform NAME, else QT_QPA_PLATFORM ("" when neither)
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray x11Display;     // DISPLAY
    bool displayGiven = false; // -display on the command line
};
// Whether Qt would try the X display alone with none named: it then aborts
// (with a core dump on many systems), so the game says so itself and exits.
// Any other platform asked for (offscreen, wayland, vnc, ...) or a Wayland
// session is left to Qt.
bool noDisplay(const DisplaySituation &situation);
// The one line on standard error for noDisplay().
QString noDisplayLine();

// Whether libqxcb.so lies in one of Qt's platform plugin folders: those named by
// QT_QPA_PLATFORM_PLUGIN_PATH and QT_PLUGIN_PATH and the one Qt was built with.
bool xcbPluginInstalled();
// The folders searched by xcbPluginInstalled().
QStringList platformPluginFolders();

// One line for standard error when the background bitmap mms/fon.bmp in the
// working directory cannot be read: the folder looked in and the file. Empty
// when it can be read.
QString missingDataLine();

} // namespace tessarin
