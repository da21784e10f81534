// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What happens before the window: the command line, the display platform on a
// Wayland session and the word on standard error when mms/ is missing.
#include "app/commandline.h"
#include "app/startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using tessarin::CommandLine;
using tessarin::PlatformSituation;

// Registers the enum with Qt's metatype system, which QTest::addColumn and QFETCH go through to
// carry a typed value from a row to the test. The macro has to stand at global scope and ahead of
// those uses.
Q_DECLARE_METATYPE(CommandLine::Outcome)

class StartOptionsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: the data slot runs
    // first, then the test slot runs once for each row it added. Renaming one of a pair means
    // renaming both.
    void commandLine_data();
    void commandLine();
    void helpNamesTheOptionsAndTheKeys();
    void helpListsEveryKeyOfTheWindow();
    void platform_data();
    void platform();
    void xcbPluginIsFoundInQtsPluginFolders();
    void missingDataIsOneLineNamingFolderAndFile();
};

// The rows go from accepted lines through refused ones to Qt's own options. In these rows an error
// exits with 2 and carries two lines, the complaint and the pointer to --help; every other outcome
// exits with 0.
void StartOptionsTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Outcome>("outcome");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text"); // the whole text, or the start of it for help
    QTest::addColumn<bool>("platformGiven");

    using O = CommandLine::Outcome;
    const QString usage = QStringLiteral("Usage: tessarin [OPTION]...\n");
    const QString version = QStringLiteral("tessarin 1.2.0\n");
    const QString tryHelp = QStringLiteral("Try 'tessarin --help' for more information.\n");
    // Puts the program name first, as in a real argument list, and splits the rest at spaces.
    // Empty parts are dropped, so args("") is the name alone and not the name plus an empty
    // argument. There is no quoting: a value with a space in it cannot be written this way.
    auto args = [](const char *line) {
        return QStringList{QStringLiteral("tessarin")} +
               QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };

    QTest::newRow("none") << args("") << O::Play << 0 << QString() << false;
    QTest::newRow("--help") << args("--help") << O::Help << 0 << usage << false;
    QTest::newRow("-h") << args("-h") << O::Help << 0 << usage << false;
    QTest::newRow("--version") << args("--version") << O::Version << 0 << version << false;
    QTest::newRow("-v") << args("-v") << O::Version << 0 << version << false;
    // Help wins although --version comes first, so the outcome does not simply follow the order of
    // the arguments.
    QTest::newRow("help before version")
        << args("--version --help") << O::Help << 0 << usage << false;
    // Covers both ways to give a Qt option its value, as the next argument and after '='.
    // platformGiven is reported even when the outcome is not Play.
    QTest::newRow("version with Qt options")
        << args("-platform xcb -style=Fusion --version") << O::Version << 0 << version << true;
    QTest::newRow("unknown long option")
        << args("--scorez") << O::Error << 2
        << QStringLiteral("tessarin: unknown option '--scorez'\n") + tryHelp << false;
    // The message names the option only up to the '=', without its value.
    QTest::newRow("unknown option with a value")
        << args("--level=3") << O::Error << 2
        << QStringLiteral("tessarin: unknown option '--level'\n") + tryHelp << false;
    QTest::newRow("unknown short option")
        << args("-x") << O::Error << 2
        << QStringLiteral("tessarin: unknown option '-x'\n") + tryHelp << false;
    // An error outranks help, even when the bad option comes after --help.
    QTest::newRow("unknown option beside help")
        << args("--help --frob") << O::Error << 2
        << QStringLiteral("tessarin: unknown option '--frob'\n") + tryHelp << false;
    QTest::newRow("stray argument")
        << args("set.ini") << O::Error << 2
        << QStringLiteral("tessarin: unexpected argument 'set.ini'\n") + tryHelp << false;
    // The text stays empty: parsing only reports that the scores were asked for.
    QTest::newRow("--scores") << args("--scores") << O::Scores << 0 << QString() << false;
    QTest::newRow("stray argument after --scores")
        << args("--scores extra") << O::Error << 2
        << QStringLiteral("tessarin: unexpected argument 'extra'\n") + tryHelp << false;
    QTest::newRow("stray argument before --scores")
        << args("extra --scores") << O::Error << 2
        << QStringLiteral("tessarin: unexpected argument 'extra'\n") + tryHelp << false;
    QTest::newRow("version takes no value")
        << args("--version=2") << O::Error << 2
        << QStringLiteral("tessarin: unexpected value after '--version'\n") + tryHelp << false;
    QTest::newRow("-platform without its name")
        << args("-platform") << O::Error << 2
        << QStringLiteral("tessarin: missing value after '-platform'\n") + tryHelp << false;
    QTest::newRow("-platform") << args("-platform offscreen") << O::Play << 0 << QString() << true;
    QTest::newRow("--platform") << args("--platform offscreen") << O::Play << 0 << QString()
                                << true;
    // -platformtheme begins like -platform but must leave platformGiven false. Options with a
    // separate value have to consume it, or "fusion", "gtk3" and the like would be refused as
    // unexpected arguments; -reverse and -widgetcount stand alone.
    QTest::newRow("Qt's window and style options")
        << args("-style fusion -stylesheet=a.qss -reverse -qwindowgeometry 10x10+0+0 "
                "-qwindowtitle T -platformtheme gtk3 -widgetcount")
        << O::Play << 0 << QString() << false;
    QTest::newRow("xcb options")
        << args("-display :0 -geometry 727x540 -name tessarin -title T -sync -nograb") << O::Play
        << 0 << QString() << false;
}

void StartOptionsTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Outcome, outcome);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    QFETCH(bool, platformGiven);

    const CommandLine parsed = tessarin::parseCommandLine(arguments);
    QCOMPARE(parsed.outcome, outcome);
    QCOMPARE(parsed.exitCode(), exitCode);
    // Help is compared by its first line only, as its body has tests of its own. Elsewhere the
    // match is exact, so an empty expected text also proves that there is nothing to print.
    if (outcome == CommandLine::Outcome::Help)
        QVERIFY2(parsed.text.startsWith(text), qPrintable(parsed.text));
    else
        QCOMPARE(parsed.text, text);
    QCOMPARE(parsed.platformGiven, platformGiven);
}

void StartOptionsTest::helpNamesTheOptionsAndTheKeys()
{
    const QString help = tessarin::helpText();
    // The spaces around an entry tie it to its place in the listing. "  H " is not found inside "
    // Ctrl+H ", so each of the two keys has to have its own entry.
    for (const char *line : {"  -h, --help ", "  -v, --version ", "  F1 ", "  Ctrl+N ", "  Ctrl+Q ",
                             "  Ctrl+H ", "  H ", "-platform", "mms/",
                             // where the installed launcher keeps the game
                             "~/.local/share/tessarin/mms/"}) {
        QVERIFY2(help.contains(QLatin1String(line)), line);
    }
    // At most 79 characters, so that no line wraps in a terminal 80 columns wide.
    for (const QString &line : help.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 79, qPrintable(line));
}

void StartOptionsTest::helpListsEveryKeyOfTheWindow()
{
    // Every key the window takes, in the order the help gives them: play,
    // the screen reader's words, the panels and the window's own.
    const QStringList keys{
        QStringLiteral("Arrows"), QStringLiteral("Enter, Space"),
        QStringLiteral("Escape"), QStringLiteral("R"),
        QStringLiteral("H"),      QStringLiteral("B"),
        QStringLiteral("S"),      QStringLiteral("F"),
        QStringLiteral("D"),      QStringLiteral("F1"),
        QStringLiteral("Ctrl+N"), QStringLiteral("Ctrl+H"),
        QStringLiteral("Ctrl+T"), QStringLiteral("Ctrl+Q"),
        QStringLiteral("Tab"),    QStringLiteral("Shift+Tab"),
        QStringLiteral("Menu"),
    };
    const QStringList lines = tessarin::helpText().split(QLatin1Char('\n'));
    // indexOf on a string list matches a whole line, so the heading must stand alone and be worded
    // exactly so. The entries run from the line after it to the first empty line.
    const qsizetype heading = lines.indexOf(QStringLiteral("Keys in the game window:"));
    QVERIFY(heading >= 0);
    // "  KEY  description", the descriptions in one column.
    static const QRegularExpression entry(QStringLiteral("^  (\\S.*?)  +(\\S.*)$"));
    QStringList listed;
    qsizetype column = -1;
    for (qsizetype i = heading + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
        // The key is matched as briefly as possible, up to the first run of two or more spaces, so
        // "Enter, Space" with its single space stays one key. A line "  F1  Help" would give the
        // key F1 and a description starting at column 6.
        const QRegularExpressionMatch m = entry.match(lines[i]);
        QVERIFY2(m.hasMatch(), qPrintable(lines[i]));
        listed << m.captured(1);
        // The first entry sets the column, -1 meaning none seen yet; the others are held to it.
        if (column < 0)
            column = m.capturedStart(2);
        QCOMPARE(m.capturedStart(2), column);
    }
    // Compares order as well as content: a key added to the help, removed or moved needs the same
    // change in the list above.
    QCOMPARE(listed, keys);
}

// The first row meets every condition for choosing a platform. The next five each change just one
// of them, and the choice is then empty.
void StartOptionsTest::platform_data()
{
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("x11");
    QTest::addColumn<bool>("platformGiven");
    QTest::addColumn<bool>("xcbPlugin");
    QTest::addColumn<QByteArray>("chosen");

    // Qt reads a semicolon-separated platform list from left to right, so wayland remains as the
    // fallback if xcb does not load.
    QTest::newRow("Wayland with XWayland")
        << QByteArray("wayland-0") << QByteArray() << QByteArray(":0") << false << true
        << QByteArray("xcb;wayland");
    QTest::newRow("Wayland, no X display")
        << QByteArray("wayland-0") << QByteArray() << QByteArray() << false << true << QByteArray();
    QTest::newRow("Wayland, no xcb plugin") << QByteArray("wayland-0") << QByteArray()
                                            << QByteArray(":0") << false << false << QByteArray();
    QTest::newRow("QT_QPA_PLATFORM chosen") << QByteArray("wayland-0") << QByteArray("wayland")
                                            << QByteArray(":0") << false << true << QByteArray();
    QTest::newRow("-platform chosen") << QByteArray("wayland-0") << QByteArray() << QByteArray(":0")
                                      << true << true << QByteArray();
    QTest::newRow("X session") << QByteArray() << QByteArray() << QByteArray(":0") << false << true
                               << QByteArray();
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << false << false
                             << QByteArray();
}

void StartOptionsTest::platform()
{
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, x11);
    QFETCH(bool, platformGiven);
    QFETCH(bool, xcbPlugin);
    QFETCH(QByteArray, chosen);

    // The situation is handed over as plain values, so no row needs a real Wayland session or X
    // display.
    PlatformSituation situation;
    situation.waylandDisplay = wayland;
    situation.qpaPlatform = qpa;
    situation.x11Display = x11;
    situation.platformGiven = platformGiven;
    situation.xcbPluginFound = xcbPlugin;
    QCOMPARE(tessarin::choosePlatform(situation), chosen);
}

void StartOptionsTest::xcbPluginIsFoundInQtsPluginFolders()
{
    // The machine has Qt's xcb plugin (qt6-qpa-plugins).
    QVERIFY(tessarin::xcbPluginInstalled());

    // A folder named by QT_QPA_PLATFORM_PLUGIN_PATH is searched first.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. The isNull test below keeps that difference when it puts the variable back.
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", dir.path().toLocal8Bit());
    const QStringList folders = tessarin::platformPluginFolders();
    if (saved.isNull())
        qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    else
        qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", saved);
    // Checked only after the variable is restored, because a failed QVERIFY or QCOMPARE leaves the
    // function at once and would carry the temporary folder into later tests.
    QVERIFY(!folders.isEmpty());
    QCOMPARE(folders.constFirst(), dir.path());
    // The temporary folder does not end in /platforms, so this also proves that the variable adds
    // to Qt's own plugin folders and does not replace them.
    QVERIFY(folders.constLast().endsWith(QLatin1String("/platforms")));
}

void StartOptionsTest::missingDataIsOneLineNamingFolderAndFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The data is looked for relative to the current folder, so the test moves the whole process
    // into an empty one and has to move it back.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // Built from the current folder and not from dir.path(): the system may spell the folder
    // differently if the temporary path runs through a symbolic link.
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("mms"));

    // No mms/ at all, then mms/ without the bitmap.
    const QString expected = QStringLiteral("tessarin: no game data in %1: cannot read %1/fon.bmp "
                                            "(No such file or directory)\n")
                                 .arg(folder);
    // Each answer is kept as the folder changes under it, and compared once the process is back in
    // its old folder.
    const QString outside = tessarin::missingDataLine();
    QVERIFY(QDir().mkdir(QStringLiteral("mms")));
    const QString empty = tessarin::missingDataLine();

    // A FIFO in the bitmap's place, with no writer: the look returns at once
    // (a plain open would wait for a writer for ever); the window's reader
    // refuses it later.
    QCOMPARE(::mkfifo("mms/fon.bmp", 0644), 0);
    QElapsedTimer clock;
    clock.start();
    const QString fifo = tessarin::missingDataLine();
    const qint64 fifoMs = clock.elapsed();
    // The FIFO has to go first, as QFile::copy does not overwrite an existing file.
    QVERIFY(QFile::remove(QStringLiteral("mms/fon.bmp")));

    // A data folder: nothing to say.
    QFile::copy(QStringLiteral(TESSARIN_DATA_DIR "/mms/fon.bmp"), QStringLiteral("mms/fon.bmp"));
    const QString inside = tessarin::missingDataLine();
    // Done before the comparisons, which may return early, and before dir deletes the folder on
    // leaving the function.
    QVERIFY(QDir::setCurrent(previous));

    QCOMPARE(outside, expected);
    QCOMPARE(empty, expected);
    // Something stands in the bitmap's place, so nothing is reported missing.
    QCOMPARE(fifo, QString());
    QVERIFY2(fifoMs < 1000, "a FIFO held the start up");
    QCOMPARE(inside, QString());
}

// Runs with a QCoreApplication only, so these tests need no display or platform plugin to start.
QTEST_GUILESS_MAIN(StartOptionsTest)
#include "app_start_options.moc"
