// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tessarin {

// What the command line asks for. It is read before the application object
// exists, so --help and --version answer without a display and without looking
// at the data folder. Qt's own options (-platform, -style, -display, ...) are
// accepted here and left in argv for QApplication.
struct CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::CommandLine)

public:
    enum class Outcome
    {
        Play,    // start the game
        Help,    // print `text` on standard output, exit 0
        Version, // print `text` on standard output, exit 0
        Scores,  // print the table of best games on standard output, exit 0
        Stats,   // print the numbers of the history (csv: its games) on standard output
        Error,   // print `text` on standard error, exit 2
    };
    Outcome outcome = Outcome::Play;
    QString text;
    // --stats --csv: the history's games, one line a game.
    bool csv = false;

    // A platform chosen with -platform: it outranks any choice made from the
    // environment.
    bool platformGiven = false;
    // Its name (-platform NAME), and whether -display named an X display.
    QString platformName;
    bool displayGiven = false;
    QString displayName; // -display NAME

    // Exit status for an outcome other than Play.
    int exitCode() const { return outcome == Outcome::Error ? 2 : 0; }
};

// `arguments` as argv holds them, the program name first.
CommandLine parseCommandLine(const QStringList &arguments);

// The text of --help.
QString helpText();
// The text of --version: the program name and its version.
QString versionText();

} // namespace tessarin
