// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/commandline.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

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
    // The connection that found the X display answering, held until Qt has
    // made its own (reset it then): an X server whose last client leaves
    // resets itself, and a connection made during the reset fails.
    std::shared_ptr<void> displayHeld;
};
StartOptions prepareStart(int argc, char **argv);

// The display platform on a Wayland session. XWayland lets "Stay On Top", the
// centring of the window and a title bar without a maximise button work,
// which Qt's Wayland platform cannot, so the game asks for xcb, then wayland
// ("xcb;wayland") when the session has an X display and Qt has its xcb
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

// The platforms Qt tries, in order, by name ("xcb", "wayland", "offscreen").
QList<QByteArray> platformsTried(const DisplaySituation &situation);
// Whether the displays Qt would try answer a connection.
struct DisplayReach
{
    bool x11 = false;     // the X display named (DISPLAY or -display)
    bool wayland = false; // the Wayland socket (WAYLAND_DISPLAY, else wayland-0)
};
// The displays that were tried and did not answer, when every platform Qt
// would try is X or Wayland and none of them answers: Qt would then abort.
// Empty when one answers, or when a platform Qt would try is another.
QStringList unreachableDisplays(const DisplaySituation &situation, const DisplayReach &reach);
// The one line on standard error for unreachableDisplays().
QString unreachableLine(const QStringList &displays);
// Whether an X server answers at `name` (DISPLAY's form; empty: DISPLAY) and
// lets this client in; the connection is kept in *held when given.
bool x11DisplayAnswers(const QByteArray &name, std::shared_ptr<void> *held = nullptr);
// Whether a Wayland compositor listens at `name` (WAYLAND_DISPLAY's form).
bool waylandDisplayAnswers(const QByteArray &name);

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
