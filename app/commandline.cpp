// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace tessarin {

namespace {

// Turns the argument list into a CommandLine value that says what to do and which text to print;
// nothing is printed and the program is not ended here. parseCommandLine registers the game's and
// Qt's options, parses once, and then goes through its checks in a fixed order, the first that
// applies deciding the outcome. Its error texts start with the program name and end with the line
// from tryHelp, while parseError words what the parser itself refused. helpText and versionText
// build their texts whole, newlines included.
const QString programName = QStringLiteral("tessarin");

// Options that QGuiApplication, QApplication and the platform plugins take out
// of argv themselves. They are known here only so that they are not refused;
// the ones that take a value are listed first.
const char *const qtValueOptions[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowtitle",
    "qwindowicon",
    "geometry",
    "title",
    "icon",
    "session",
    "display",
    "name",
    "visual",
    "style",
    "stylesheet",
    "qmljsdebugger",
};
// A word after one of these is read as an argument of its own: '-sync extra' ends in "unexpected
// argument 'extra'", while in '-title extra' the word is the title's value.
const char *const qtFlagOptions[] = {
    "reverse", "nograb", "dograb", "sync", "widgetcount", "testability",
};

// Closes the three error texts of parseCommandLine. The newline is added outside the translated
// message, so a translation cannot lose it.
QString tryHelp()
{
    return CommandLine::tr("Try '%1 --help' for more information.").arg(programName) +
           QLatin1Char('\n');
}

// The parser's complaint, naming an unknown option as it was typed.
QString parseError(const QCommandLineParser &parser, const QStringList &arguments)
{
    // The parser gives unknown names without their dashes, so the arguments are searched again for
    // the spelling typed. An unknown option is reported ahead of a missing or unexpected value.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        for (const QString &argument : arguments.mid(1)) {
            // For '--foo=3' the part before '=' is '--foo', and without its dashes 'foo'; that
            // matches the unknown name, and the message quotes '--foo'.
            QString name = argument.section(QLatin1Char('='), 0, 0);
            while (name.startsWith(QLatin1Char('-')))
                name.remove(0, 1);
            // The dash test passes over a plain word 'foo' that stands before '--foo'.
            if (argument.startsWith(QLatin1Char('-')) && name == unknown.constFirst())
                return CommandLine::tr("unknown option '%1'")
                    .arg(argument.section(QLatin1Char('='), 0, 0));
        }
        return CommandLine::tr("unknown option '%1'").arg(unknown.constFirst());
    }
    // The parser's own sentence is fitted in after 'tessarin: ' by dropping the full stop and
    // making the first letter small: "Missing value after '-style'." becomes "missing value after
    // '-style'".
    QString error = parser.errorText();
    if (error.endsWith(QLatin1Char('.')))
        error.chop(1);
    // An empty string has no first character to change.
    if (!error.isEmpty())
        error[0] = error[0].toLower();
    return error;
}

} // namespace

// The two halves of the option list stand under one heading, so no newline is put between them;
// the blank lines between paragraphs come from the separate newline characters. A new option needs
// its line here as well as in parseCommandLine, as the parser's own help is not used.
QString helpText()
{
    // One paragraph a message, so that a changed paragraph leaves the others
    // translated.
    return CommandLine::tr("Usage: %1 [OPTION]...\n"
                           "Drag figures onto a 10x10 board; full rows and columns vanish.\n")
               .arg(programName) +
           QLatin1Char('\n') +
           //: Keep the option names; the descriptions start in the same column.
           CommandLine::tr("Options:\n"
                           "  -h, --help     show this help and exit\n"
                           "  -v, --version  show the version and exit\n"
                           "      --scores   print the table of best games and exit\n") +
           CommandLine::tr("      --stats    print how the finished games went and exit\n"
                           "      --csv      with --stats: one line a game, as CSV\n") +
           QLatin1Char('\n') +
           //: NAME, STYLE and DISPLAY stand for values; the options stay as they are.
           CommandLine::tr("Qt's own options, such as -platform NAME, -style STYLE and\n"
                           "-display DISPLAY, are passed on to Qt.\n") +
           QLatin1Char('\n') +
           //: The key names stay in English, as they are printed on keyboards; the
           //: descriptions start in the same column.
           CommandLine::tr("Keys in the game window:\n"
                           "  Arrows        move the figure over the board\n"
                           "  Enter, Space  drop the figure; on a control, press it\n"
                           "  Escape        the figure back to the tray; close the panel\n"
                           "  R             refresh: the next figure for 5 points\n"
                           "  H             hint\n"
                           "  B             a screen reader reads the board row by row\n"
                           "  S             a screen reader repeats score, record and level\n"
                           "  F             a screen reader names the figure and the next\n"
                           "  D             brief or full speech for a screen reader\n"
                           "  F1            open the help panel\n"
                           "  Ctrl+N        new game: open the name panel\n"
                           "  Ctrl+H        best games\n"
                           "  Ctrl+T        statistics\n"
                           "  Ctrl+Q        quit (the game is saved first)\n"
                           "  Tab           the next control\n"
                           "  Shift+Tab     the control before\n"
                           "  Menu          a menu of these actions, each with its key\n") +
           QLatin1Char('\n') +
           //: mms/, set.ini, best.ini, history.ini and ~/.local/share/tessarin/mms/ are
           //: file names; $XDG_DATA_HOME is a variable's name.
           CommandLine::tr("The game reads its pictures and sounds from the folder mms/ in the\n"
                           "working directory and keeps the game in mms/set.ini there,\n"
                           "the best games in mms/best.ini and the finished games in\n"
                           "mms/history.ini. Started through the installed\n"
                           "launcher, that folder is ~/.local/share/tessarin/mms/ (under\n"
                           "$XDG_DATA_HOME when that is set).\n");
}

// TESSARIN_VERSION must be a string literal, since it goes through QStringLiteral.
QString versionText()
{
    return QStringLiteral("%1 %2\n").arg(programName, QStringLiteral(TESSARIN_VERSION));
}

// A parse error outranks the rest, then come help, version, a stray argument, --csv without
// --stats, and last --scores and --stats. So '--help extra' shows the help, while '--scores extra'
// is an error.
CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words: "-platform" is one option, not -p -l ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption scores(QStringLiteral("scores"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(scores);
    const QCommandLineOption stats(QStringLiteral("stats"));
    const QCommandLineOption csv(QStringLiteral("csv"));
    parser.addOption(stats);
    parser.addOption(csv);
    const QCommandLineOption platform(QStringLiteral("platform"), QString(),
                                      QStringLiteral("name"));
    parser.addOption(platform);
    // 'platform' is registered already, and a second option of the same name would be refused with
    // a warning. 'display' is registered here and read back by name further down, so its entry in
    // the list must stay.
    for (const char *name : qtValueOptions) {
        if (QLatin1String(name) != QLatin1String("platform"))
            parser.addOption(
                QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    for (const char *name : qtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    CommandLine result;
    // parse reports a failure by its result, where process would print a message and end the
    // program itself.
    if (!parser.parse(arguments)) {
        result.outcome = CommandLine::Outcome::Error;
        // One arg call fills both places in a single pass, so a '%1' inside what the user typed is
        // left as it is.
        result.text =
            QStringLiteral("%1: %2\n").arg(programName, parseError(parser, arguments)) + tryHelp();
        return result;
    }
    result.platformGiven = parser.isSet(platform);
    result.platformName = parser.value(platform);
    result.displayName = parser.value(QStringLiteral("display"));
    // An empty value counts as no display, whereas -platform counts as given even when its name is
    // empty.
    result.displayGiven = !result.displayName.isEmpty();
    if (parser.isSet(help)) {
        result.outcome = CommandLine::Outcome::Help;
        result.text = helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.outcome = CommandLine::Outcome::Version;
        result.text = versionText();
        return result;
    }
    // A stray argument is refused with any option that does something.
    if (!parser.positionalArguments().isEmpty()) {
        result.outcome = CommandLine::Outcome::Error;
        result.text = CommandLine::tr("%1: unexpected argument '%2'")
                          .arg(programName, parser.positionalArguments().constFirst()) +
                      QLatin1Char('\n') + tryHelp();
        return result;
    }
    if (parser.isSet(csv) && !parser.isSet(stats)) {
        result.outcome = CommandLine::Outcome::Error;
        result.text = CommandLine::tr("%1: --csv goes with --stats").arg(programName) +
                      QLatin1Char('\n') + tryHelp();
        return result;
    }
    // --scores wins when both are given; with neither, the outcome stays Play.
    if (parser.isSet(scores))
        result.outcome = CommandLine::Outcome::Scores;
    else if (parser.isSet(stats))
        result.outcome = CommandLine::Outcome::Stats;
    result.csv = parser.isSet(csv);
    return result;
}

} // namespace tessarin
