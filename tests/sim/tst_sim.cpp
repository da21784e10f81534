// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tessarin-sim as its users run it.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <unistd.h>

namespace {

// What one process left behind. The exit code is -1 when the process crashed or was killed, so a
// test that expects 0, 1 or 2 also fails on a crash or a timeout.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the simulator; `stdoutFile` takes its standard output instead of a
// pipe; `asNobody` runs it as the unprivileged user when the test runs as root.
Run sim(const QStringList &arguments, const QString &stdoutFile = {}, int timeoutMs = 120000,
        bool asNobody = false)
{
    QProcess p;
    // The redirection has to be set before the process starts. With it, the output goes to the
    // file and `out` in the result stays empty.
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    // Root passes over permission bits, so a test of a refused write needs another user. A run
    // that is not root already has a normal user and starts the simulator directly. The "--" ends
    // setpriv's own options, and what follows is the simulator with its arguments.
    if (asNobody && ::geteuid() == 0)
        p.start(QStringLiteral("setpriv"),
                QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--",
                            QStringLiteral(TESSARIN_SIM)} +
                    arguments);
    else
        p.start(QStringLiteral(TESSARIN_SIM), arguments);
    // After the kill, the second wait lets the process end, so that its exit status is known
    // below: a killed process does not count as a normal exit and gives -1.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The lines of a file.
QList<QByteArray> fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A file that ends with a newline gives one more, empty, element at the end: "a\nb\n" becomes
    // three. Callers that count lines must allow for it. A file that cannot be opened gives an
    // empty list instead.
    return f.readAll().split('\n');
}

// The inverse of fileLines: newlines go only between elements, so the empty last element brings
// back the final newline and untouched lines stay as they were. The flush is part of the result
// because a buffered write may fail only when it reaches the disk.
bool writeLines(const QString &path, const QList<QByteArray> &lines)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(lines.join('\n')) >= 0 &&
           f.flush();
}

// The index of the line of action `n` of the first game in a trace.
qsizetype actionLine(const QList<QByteArray> &lines, int n)
{
    // The space keeps a number from matching a longer one: "4 " does not match the line of action
    // 40. The search stops at the first match, which is why later games are not looked at; -1
    // means there is no such action.
    const QByteArray start = QByteArray::number(n) + ' ';
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(start))
            return i;
    return -1;
}

} // namespace

class TestSim : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSameTableWhateverJobs();
    void oneActionAGame();
    void spreadMatchesTheGames();
    void csvAndPlot();
    void levelFiguresAddUpToTheGames();
    void actionsToLeaveFromTheTrace();
    void badOptions_data();
    void badOptions();
    void fullDevice_data();
    void fullDevice();
    void unwritableOutputStopsBeforePlaying_data();
    void unwritableOutputStopsBeforePlaying();
    void traceReplaysAsPlayed();
    void corruptedTraceFailsThere_data();
    void corruptedTraceFailsThere();
    void malformedTraceFailsThere_data();
    void malformedTraceFailsThere();
    void endlessLineIsRefused();
    void outputNamedTwiceIsRefused_data();
    void outputNamedTwiceIsRefused();
    void medianOfAnEvenCount();
    void tuneRefusesABreadthItCannotWeigh();
    void tuneSearchIsRepeatable();
    void helpNamesEveryOption_data();
    void helpNamesEveryOption();
};

void TestSim::sameSeedSameTableWhateverJobs()
{
    const QStringList common = {"--games", "16", "--max-actions", "200", "--seed", "5"};
    const Run one = sim(common + QStringList{"--jobs", "1"});
    const Run two = sim(common + QStringList{"--jobs", "2"});
    // The exit codes come first, so two runs that fail in the same way cannot pass as equal
    // tables.
    QCOMPARE(one.exitCode, 0);
    QCOMPARE(two.exitCode, 0);
    QVERIFY(one.out.contains("bot"));
    QVERIFY(one.out.contains("greedy"));
    QVERIFY(one.out.contains("random"));
    // The whole output is compared byte for byte, so nothing in it may depend on the number of
    // jobs or on the time a run takes.
    QCOMPARE(one.out, two.out);
    // And the seed matters.
    const Run other = sim({"--games", "16", "--max-actions", "200", "--seed", "6", "--jobs", "2"});
    QCOMPARE(other.exitCode, 0);
    // Without this, a simulator that ignored its seed would pass the comparison above.
    QVERIFY(other.out != one.out);
}

// One placement on an empty board scores 1: every game peaks at 1, no game
// reaches level 1 (100 points) and none is lost. No spread: the interval of
// the mean is the mean itself; none of 7 games lost gives the Wilson
// interval 0 to 0.3543 (z = 1.96).
void TestSim::oneActionAGame()
{
    QTemporaryDir dir;
    const QString games = dir.filePath(QStringLiteral("games.csv"));
    const Run r = sim({"--games", "7", "--max-actions", "1", "--player", "random", "--csv",
                       "--games-csv", games});
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    // One header and one row, for the one player asked for; trimming has removed the final
    // newline, which would otherwise count as a third line.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith("player,games,peak_mean,peak_mean_ci_low,peak_mean_ci_high,"
                                "peak_sd,peak_median,peak_p90,placements_per_game,"
                                "refreshes_per_game,lost_share,lost_ci_low,lost_ci_high,"
                                "level1_share,level1_median_placements,"));
    // The Wilson upper end for 0 of 7 is z² / (n + z²) = 3.8416 / 10.8416 = 0.3543. The two commas
    // at the end enclose an empty field: no game reached level 1, so there is no median number of
    // placements to give.
    QVERIFY2(lines[1].startsWith(
                 "random,7,1.00,1.00,1.00,0.00,1,1,1.00,0.00,0.0000,0.0000,0.3543,0.0000,,"),
             lines[1]);

    const QList<QByteArray> rows = fileLines(games);
    // The first line repeats the settings that decide the games, with the seed filled in although
    // the command did not give one. The output options are not part of it.
    QCOMPARE(rows.value(0), QByteArray("# tessarin-sim --games 7 --seed 1 --player random "
                                       "--max-actions 1"));
    QCOMPARE(rows.value(1), QByteArray("player,seed,game,draw_seed,max_actions,peak,final_score,"
                                       "placements,refreshes,lines,lost,highest_level"));
    QCOMPARE(rows.size(), 2 + 7 + 1); // the last line ends with a newline
    for (int g = 0; g < 7; ++g) {
        const QList<QByteArray> f = rows[2 + g].split(',');
        QCOMPARE(f.size(), 12);
        QCOMPARE(f[0], QByteArray("random"));
        QCOMPARE(f[1], QByteArray("1"));
        QCOMPARE(f[2], QByteArray::number(g));
        // From field 4 on: cap 1, peak 1, final score 1, one placement, then no refreshes, lines,
        // loss or level. Field 3, the draw seed, is left out of the comparison.
        QCOMPARE(f.mid(4).join(','), QByteArray("1,1,1,1,0,0,0,0"));
    }
}

// The table's mean, spread and interval are those of the games it lists: the
// test works them out from the per-game rows with Student's t for 4 degrees
// of freedom (2.776, from the printed tables).
void TestSim::spreadMatchesTheGames()
{
    QTemporaryDir dir;
    const QString games = dir.filePath(QStringLiteral("games.csv"));
    const Run r = sim({"--games", "5", "--max-actions", "150", "--player", "greedy,random",
                       "--seed", "9", "--csv", "--games-csv", games});
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> summary = r.out.trimmed().split('\n');
    QCOMPARE(summary.size(), 3);
    const QList<QByteArray> rows = fileLines(games);
    for (int p = 0; p < 2; ++p) {
        QVector<double> peaks;
        int lost = 0;
        for (int g = 0; g < 5; ++g) {
            // Two heading lines come first, then five rows for each player in the order asked for:
            // greedy has rows 2 to 6 and random 7 to 11.
            const QList<QByteArray> f = rows[2 + p * 5 + g].split(',');
            peaks << f[5].toDouble();
            // The lost field is 0 or 1, so the sum is the number of lost games.
            lost += f[10].toInt();
        }
        double mean = 0;
        for (double v : peaks)
            mean += v / 5;
        double squares = 0;
        for (double v : peaks)
            squares += (v - mean) * (v - mean);
        // The sample standard deviation divides by n - 1, here 4, which is also the number of
        // degrees of freedom behind 2.776.
        const double sd = std::sqrt(squares / 4);
        // Half the width of the interval. Peaks of 10, 20, 30, 40 and 50 would give a mean of 30,
        // squares of 1000, an sd of 15.81 and a half width of 19.63, so an interval from 10.37 to
        // 49.63.
        const double half = 2.776 * sd / std::sqrt(5.0);
        const QList<QByteArray> f = summary[1 + p].split(',');
        QCOMPARE(f[0], p == 0 ? QByteArray("greedy") : QByteArray("random"));
        // The table prints two decimals, so rounding alone may cost 0.005. The ends of the
        // interval get 0.02 because 2.776 is itself a rounded value, and its error grows with the
        // spread.
        QVERIFY2(std::abs(f[2].toDouble() - mean) < 0.006, summary[1 + p]);
        QVERIFY2(std::abs(f[3].toDouble() - (mean - half)) < 0.02, summary[1 + p]);
        QVERIFY2(std::abs(f[4].toDouble() - (mean + half)) < 0.02, summary[1 + p]);
        QVERIFY2(std::abs(f[5].toDouble() - sd) < 0.006, summary[1 + p]);
        QVERIFY2(std::abs(f[10].toDouble() - lost / 5.0) < 1e-4, summary[1 + p]);
    }
    // The table says the same in words.
    const Run table =
        sim({"--games", "5", "--max-actions", "150", "--player", "greedy,random", "--seed", "9"});
    QCOMPARE(table.exitCode, 0);
    QVERIFY(table.out.contains("95% CI of mean"));
    QVERIFY(table.out.contains("95% CI of lost"));
}

void TestSim::csvAndPlot()
{
    QTemporaryDir dir;
    const QString svgFile = dir.filePath(QStringLiteral("peaks.svg"));
    const Run r = sim({"--games", "5", "--max-actions", "100", "--csv", "--svg", svgFile});
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[1].startsWith("bot,5,"));
    QVERIFY(lines[2].startsWith("greedy,5,"));
    QVERIFY(lines[3].startsWith("random,5,"));
    QFile svg(svgFile);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.startsWith("<svg "));
    QVERIFY(text.trimmed().endsWith("</svg>"));
    // The legend names each player with its mean peak; then one panel a
    // measure, each with a line for every player on its one axis.
    for (const char *name :
         {">bot</tspan>, 5 games, mean peak ", ">greedy</tspan>, 5 games, mean peak ",
          ">random</tspan>, 5 games, mean peak "})
        QVERIFY2(text.contains(name), name);
    const QList<QByteArray> panels = {"Placements made at the level", "Refreshes made at the level",
                                      "Figures handed at the level that fit nowhere",
                                      "Points a placement brings at the level",
                                      "Actions from reaching the level to reaching the next"};
    for (const QByteArray &title : panels)
        QCOMPARE(text.count(">" + title + "<"), 1);
    // A line a player a panel; the last panel has none for a player that
    // never left a level (none does in 100 actions but the bot and greedy
    // leave level 0).
    QVERIFY2(text.count("<path d=\"M") >= 4 * 3 + 2, text);
}

// The per-level figures are those of the games: placements and refreshes at
// each level, weighted by the games that got there, add up to the games'
// own, and the points of the placements less 5 for each refresh give each
// game's final score; and as these two players refresh only when the figure
// fits nowhere, the figures that fit nowhere at a level are its refreshes.
void TestSim::levelFiguresAddUpToTheGames()
{
    QTemporaryDir dir;
    const QString games = dir.filePath(QStringLiteral("games.csv"));
    const Run r = sim({"--games", "6", "--max-actions", "4000", "--player", "greedy,random",
                       "--seed", "4", "--csv", "--games-csv", games});
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> summary = r.out.trimmed().split('\n');
    const QList<QByteArray> header = summary[0].split(',');
    const QList<QByteArray> rows = fileLines(games);
    for (int p = 0; p < 2; ++p) {
        double placements = 0, refreshes = 0, finalScores = 0;
        for (int g = 0; g < 6; ++g) {
            const QList<QByteArray> f = rows[2 + p * 6 + g].split(',');
            finalScores += f[6].toDouble();
            placements += f[7].toDouble();
            refreshes += f[8].toDouble();
        }
        const QList<QByteArray> f = summary[1 + p].split(',');
        auto column = [&](const QByteArray &name) {
            const qsizetype i = header.indexOf(name);
            return i >= 0 ? f.value(i) : QByteArray("missing " + name);
        };
        double placed = 0, refreshed = 0, points = 0, stuckSeen = 0;
        for (int level = 0; level <= 12; ++level) {
            const QByteArray l = "level" + QByteArray::number(level) + "_";
            const double reached =
                level == 0 ? 1.0
                           : column("level" + QByteArray::number(level) + "_share").toDouble();
            const QByteArray perGame = column(l + "placements");
            if (perGame.isEmpty()) {
                QCOMPARE(reached, 0.0);
                continue;
            }
            const double there = reached * 6;
            placed += perGame.toDouble() * there;
            refreshed += column(l + "refreshes").toDouble() * there;
            points += column(l + "points_per_placement").toDouble() * perGame.toDouble() * there;
            // Greedy and random play refresh exactly when the figure handed
            // to them fits nowhere.
            const double stuck = column(l + "fit_nowhere").toDouble() *
                                 (perGame.toDouble() + column(l + "refreshes").toDouble());
            // (The share is rounded to 0.0001.)
            QVERIFY2(std::abs(stuck - column(l + "refreshes").toDouble()) <
                         0.00006 * (perGame.toDouble() + column(l + "refreshes").toDouble()) + 0.01,
                     qPrintable(QString::fromLatin1(l) + QString::fromLatin1(summary[1 + p])));
            stuckSeen += stuck;
        }
        // The table rounds: means to 0.01, points a placement to 0.0001.
        QVERIFY2(std::abs(placed - placements) < 1.0, summary[1 + p]);
        QVERIFY2(std::abs(refreshed - refreshes) < 1.0, summary[1 + p]);
        // A lost game's last refresh took it below zero: its final score is
        // what the refreshes left too.
        QVERIFY2(std::abs(points - 5 * refreshes - finalScores) < 0.001 * placements + 1.0,
                 summary[1 + p]);
        // Both players are handed figures that fit nowhere somewhere.
        QVERIFY(stuckSeen > 1);
    }
}

// The actions it takes to leave a level, from the trace: for levels 0, 1 and
// 2, the actions from the one after which the score first stands at the
// level's threshold (0, 100, 300) to the one after which it first stands at
// the next (100, 300, 1000). Greedy play refreshes on the way (a refresh is an
// action too).
void TestSim::actionsToLeaveFromTheTrace()
{
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("t.txt"));
    const Run r = sim({"--games", "1", "--max-actions", "1500", "--player", "greedy", "--csv",
                       "--trace", trace, "--seed", "8"});
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> lines = fileLines(trace);
    const std::array<int, 3> thresholds = {100, 300, 1000};
    std::array<int, 4> firstAt = {0, -1, -1, -1};
    int refreshes = 0;
    for (int n = 1; n <= 1500; ++n) {
        const qsizetype at = actionLine(lines, n + 1);
        if (at < 0)
            break;
        refreshes += lines[actionLine(lines, n)].contains(" refresh ") ? 1 : 0;
        // The score before action n + 1 is the score after action n.
        const int score = lines[at].split(' ')[2].toInt();
        for (std::size_t l = 0; l < thresholds.size(); ++l)
            if (firstAt[l + 1] < 0 && score >= thresholds[l])
                firstAt[l + 1] = n;
    }
    QVERIFY(firstAt[3] > 0);
    QVERIFY2(refreshes > 0, "the game should refresh before it reaches 1000");
    const QList<QByteArray> summary = r.out.trimmed().split('\n');
    const QList<QByteArray> header = summary[0].split(',');
    const QList<QByteArray> f = summary[1].split(',');
    for (std::size_t l = 0; l < 3; ++l) {
        const QByteArray level = "level" + QByteArray::number(static_cast<int>(l));
        QCOMPARE(f.value(header.indexOf(level + "_actions_to_leave")),
                 QByteArray::number(firstAt[l + 1] - firstAt[l]) + ".0");
        QCOMPARE(f.value(header.indexOf(level + "_left_share")), QByteArray("1.0000"));
    }
}

void TestSim::badOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The start of the error text after the program's name. Some rows give only the part that
    // matters to them.
    QTest::addColumn<QString>("message");
    QTest::newRow("no games") << QStringList{"--games", "0"}
                              << "--games takes a whole number from 1 to 10000000, not '0'";
    QTest::newRow("games not a number")
        << QStringList{"--games", "ten"} << "--games takes a whole number";
    QTest::newRow("negative cap") << QStringList{"--max-actions", "-5"}
                                  << "--max-actions takes a whole number";
    QTest::newRow("jobs without value") << QStringList{"--jobs"} << "--jobs needs a value";
    QTest::newRow("unknown player")
        << QStringList{"--player", "wizard"}
        << "--player takes bot, bot2, greedy, random or all, not 'wizard'";
    // The empty entry between the two commas counts as a name and is refused, not skipped.
    QTest::newRow("unknown player in a list")
        << QStringList{"--player", "bot,,greedy"}
        << "--player takes bot, bot2, greedy, random or all, not ''";
    QTest::newRow("player twice") << QStringList{"--player", "bot,bot"}
                                  << "--player names bot twice";
    QTest::newRow("unknown option") << QStringList{"--fast"} << "unknown option '--fast'";
    QTest::newRow("flag with value") << QStringList{"--csv=yes"} << "--csv takes no value";
    QTest::newRow("seed with junk") << QStringList{"--seed=12x"} << "--seed takes a whole number";
    // An empty value after "=" is a different case from no value at all, which the --jobs row
    // covers.
    QTest::newRow("trace without file") << QStringList{"--trace="} << "--trace needs a file name";
    QTest::newRow("replay with a run option")
        << QStringList{"--replay", "t.txt", "--games", "3"} << "--replay takes no other option";
}

void TestSim::badOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run r = sim(arguments);
    // Wrong usage exits with 2, while a run or a replay that fails exits with 1, as the tests
    // below expect.
    QCOMPARE(r.exitCode, 2);
    // Errors go to standard error only, so a script that reads the table never takes a message for
    // data.
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith("tessarin-sim: " + message.toUtf8()), r.err);
    QVERIFY(r.err.contains("--help"));
}

void TestSim::fullDevice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("toStdout"); // standard output is /dev/full
    QTest::addColumn<QString>("message");
    const QString full = QStringLiteral("cannot write standard output: No space left on device");
    QTest::newRow("table") << QStringList{"--games", "2", "--max-actions", "20"} << true << full;
    QTest::newRow("csv") << QStringList{"--games", "2", "--max-actions", "20", "--csv"} << true
                         << full;
    QTest::newRow("help") << QStringList{"--help"} << true << full;
    // /dev/full can be opened like any file, but writes to it fail for lack of space. In this row
    // and the next two it is the named output file, and standard output stays a working pipe.
    QTest::newRow("plot") << QStringList{"--games", "2",     "--max-actions",
                                         "20",      "--svg", "/dev/full"}
                          << false << "cannot write /dev/full: No space left on device";
    QTest::newRow("games csv") << QStringList{"--games", "2",           "--max-actions",
                                              "20",      "--games-csv", "/dev/full"}
                               << false << "cannot write /dev/full: No space left on device";
    QTest::newRow("trace") << QStringList{"--games", "2",       "--max-actions",
                                          "20",      "--trace", "/dev/full"}
                           << false << "cannot write /dev/full: No space left on device";
}

// A write that fails is an error with its reason, on the real full device.
void TestSim::fullDevice()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, toStdout);
    QFETCH(QString, message);
    // The device is not present on every system, and without it there is nothing to test.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    // An empty name makes sim() keep the pipe.
    const Run r = sim(arguments, toStdout ? QStringLiteral("/dev/full") : QString());
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("tessarin-sim: " + message.toUtf8()), r.err);
}

void TestSim::unwritableOutputStopsBeforePlaying_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("plot") << "--svg";
    QTest::newRow("games csv") << "--games-csv";
    QTest::newRow("trace") << "--trace";
}

// A file that a normal user cannot write is refused before the first game,
// with the reason: this run would otherwise take hours.
void TestSim::unwritableOutputStopsBeforePlaying()
{
    QFETCH(QString, option);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder the user may enter but not write in.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(locked));
    // A temporary folder is open to its owner alone. The other user needs to pass through it to
    // reach the locked folder, and this comes after the mkdir, which needs the owner's write
    // permission.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    // Nobody gets write permission, not even the owner, so the refusal also comes when the test
    // runs as a normal user.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString file = locked + QStringLiteral("/out");
    QElapsedTimer timer;
    timer.start();
    // Ten million games cannot end within the 20 seconds allowed. If the file were tried only
    // after playing, sim() would kill the process and the exit code would be -1, not 1.
    const Run r = sim({"--games", "10000000", "--player", "bot", option, file}, {}, 20000, true);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(
        r.err.startsWith("tessarin-sim: cannot write " + file.toUtf8() + ": Permission denied"),
        r.err);
    QVERIFY(timer.elapsed() < 20000);
    QVERIFY(!QFile::exists(file));
    // A folder that is not there is named too.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/out"));
    // This run needs no change of user: a missing folder stops root as well.
    const Run m = sim({"--games", "10000000", "--player", "bot", option, missing}, {}, 20000);
    QCOMPARE(m.exitCode, 1);
    QVERIFY2(m.err.startsWith("tessarin-sim: cannot write " + missing.toUtf8() +
                              ": No such file or directory"),
             m.err);
}

// A recorded run replays clean, whatever the players, and its end lines give
// the peaks that the per-game rows give.
void TestSim::traceReplaysAsPlayed()
{
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("t.txt"));
    const QString games = dir.filePath(QStringLiteral("g.csv"));
    const Run r = sim({"--games", "3", "--max-actions", "120", "--player", "bot,greedy,random",
                       "--trace", trace, "--games-csv", games, "--jobs", "2"});
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> lines = fileLines(trace);
    QCOMPARE(lines.value(0), QByteArray("# tessarin-sim trace, format 1"));
    QCOMPARE(lines.value(1), QByteArray("# run: tessarin-sim --games 3 --seed 1 --player "
                                        "bot,greedy,random --max-actions 120"));
    QList<QByteArray> ends;
    for (const QByteArray &l : lines)
        if (l.startsWith("end "))
            ends << l;
    // Three players with three games each.
    QCOMPARE(ends.size(), 9);
    // Games in the order bot 0, greedy 0, random 0, bot 1, ...
    const QList<QByteArray> rows = fileLines(games);
    for (int p = 0; p < 3; ++p)
        for (int g = 0; g < 3; ++g) {
            const QList<QByteArray> f = rows[2 + p * 3 + g].split(',');
            // The trace goes game by game and the rows go player by player, so the indexes differ.
            // For random's game 0 (p = 2, g = 0) the row is 2 + 6 + 0 = 8 and the end line is
            // number 2.
            QVERIFY2(ends[g * 3 + p].contains(" peak " + f[5] + " lost " + f[10]), ends[g * 3 + p]);
        }

    // The trace is all the replay is given; it accepts no other option beside it.
    const Run replay = sim({"--replay", trace});
    QCOMPARE(replay.exitCode, 0);
    QVERIFY2(replay.out.contains(": 9 games, "), replay.out);
    QVERIFY2(replay.out.contains("actions, all as the rules play them"), replay.out);
}

void TestSim::corruptedTraceFailsThere_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("failsAt"); // the action named, relative to the changed one
    QTest::addColumn<QString>("message");
    QTest::newRow("a drop onto the board's edge") << "refused" << 0 << "the game refuses this drop";
    QTest::newRow("other points") << "points" << 0 << "points, the rules give";
    QTest::newRow("another state")
        << "hash" << 0 << "the state before it is not the one the rules reach";
    QTest::newRow("another score") << "score" << 0 << "score";
    // The rules allow the refresh, the bot that played would not have made it.
    QTest::newRow("a refresh for a drop") << "refresh" << 0 << ": bot plays drop ";
    QTest::newRow("an action left out") << "drop-line" << 0 << "expected action";
}

// One action of a recorded bot game is changed; the replay fails at it and
// names the line and the action: a move the rules refuse or score otherwise,
// or one the rules allow but the player named would not make.
void TestSim::corruptedTraceFailsThere()
{
    QFETCH(QString, change);
    QFETCH(int, failsAt);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("t.txt"));
    const Run r =
        sim({"--games", "1", "--max-actions", "150", "--player", "bot", "--trace", trace});
    QCOMPARE(r.exitCode, 0);
    QList<QByteArray> lines = fileLines(trace);
    // Action 40 is a drop: the bot does not refresh this early.
    const int n = 40;
    const qsizetype at = actionLine(lines, n);
    QVERIFY(at > 0);
    // The fields used below are the action number (0), the hash of the state before it (1), the
    // score (2), the kind of move (3) and, for a drop, a board position (5) and the points (6).
    QList<QByteArray> f = lines[at].split(' ');
    // The changes below write to fields 5 and 6, which a refresh line need not have.
    QCOMPARE(f.value(3), QByteArray("drop"));
    if (change == "refused") {
        f[5] = "9999"; // far right of the board
    } else if (change == "points") {
        f[6] = QByteArray::number(f[6].toInt() + 1);
    } else if (change == "hash") {
        // Whatever the first digit is, it changes: '0' becomes '1' and anything else becomes '0'.
        f[1][0] = f[1][0] == '0' ? '1' : '0';
    } else if (change == "score") {
        f[2] = QByteArray::number(f[2].toInt() + 10);
    } else if (change == "refresh") {
        // Number, hash and score stay as recorded, so only the move differs.
        f = f.mid(0, 3) + QList<QByteArray>{"refresh", "-5"};
    }
    if (change == "drop-line")
        lines.removeAt(at);
    else
        lines[at] = f.join(' ');
    QVERIFY(writeLines(trace, lines));

    const Run replay = sim({"--replay", trace});
    QCOMPARE(replay.exitCode, 1);
    // The action the message must name: 40 for a change found at once, 41 for the refresh, and 41
    // for the line left out, because the replay then meets action 41 where it expects 40.
    const int named = n + failsAt + (change == "drop-line" ? 1 : 0);
    const qsizetype line = at + 1 + failsAt;
    const QByteArray expected = "tessarin-sim: " + trace.toUtf8() + " line " +
                                QByteArray::number(line) + ": game 0, action " +
                                QByteArray::number(named) + " (";
    QVERIFY2(replay.err.startsWith(expected), replay.err);
    QVERIFY2(replay.err.contains(message.toUtf8()), replay.err);
    // A failed replay must not print the summary that a good one ends with.
    QVERIFY(replay.out.isEmpty());
}

void TestSim::malformedTraceFailsThere_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("a line of one space") << "space line"
                                         << "a line of only spaces or tabs";
    QTest::newRow("a line of one tab") << "tab line"
                                       << "a line of only spaces or tabs";
    QTest::newRow("a tab between fields") << "tab"
                                          << "the fields of a line are parted by one space each";
    QTest::newRow("two spaces between fields")
        << "two spaces"
        << "the fields of a line are parted by one space each";
    QTest::newRow("a space at the end") << "trailing space"
                                        << "the fields of a line are parted by one space each";
    QTest::newRow("an upper-case hash") << "upper"
                                        << "the state hash is not 16 lower-case hexadecimal digits";
    QTest::newRow("a short hash") << "short"
                                  << "the state hash is not 16 lower-case hexadecimal digits";
    // The greedy player's game, said to be the random player's: every move is
    // one the rules allow, but not the one the random player makes.
    QTest::newRow("another player's name") << "other player"
                                           << "random plays ";
    QTest::newRow("no such player") << "unknown player"
                                    << "no player is named \"wizard\"";
    QTest::newRow("a line too long") << "long"
                                     << "longer than 1024 characters";
}

// A trace that is not as the simulator writes it fails at the line that is
// not, with what is wrong with it (and never crashes).
void TestSim::malformedTraceFailsThere()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("t.txt"));
    const Run r =
        sim({"--games", "1", "--max-actions", "30", "--player", "greedy", "--trace", trace});
    QCOMPARE(r.exitCode, 0);
    QList<QByteArray> lines = fileLines(trace);
    const qsizetype game = lines.indexOf("game 0 player greedy seed 1 draws " +
                                         lines.value(actionLine(lines, 1) - 1).split(' ').last());
    QVERIFY(game > 0);
    const qsizetype at = actionLine(lines, 5);
    QVERIFY(at > game);
    qsizetype failsAt = at;
    QByteArray &line = lines[at];
    if (change == "space line") {
        lines.insert(at, " ");
    } else if (change == "tab line") {
        lines.insert(at, "\t");
    } else if (change == "tab") {
        line.replace(line.indexOf(' '), 1, "\t");
    } else if (change == "two spaces") {
        line.replace(line.indexOf(' '), 1, "  ");
    } else if (change == "trailing space") {
        line += ' ';
    } else if (change == "upper") {
        QList<QByteArray> f = line.split(' ');
        f[1] = f[1].toUpper();
        QVERIFY(f[1] != line.split(' ')[1]); // the hash has a letter in it
        line = f.join(' ');
    } else if (change == "short") {
        QList<QByteArray> f = line.split(' ');
        f[1] = f[1].mid(1);
        line = f.join(' ');
    } else if (change == "other player" || change == "unknown player") {
        lines[game].replace("player greedy",
                            change == "other player" ? "player random" : "player wizard");
        failsAt = change == "other player" ? actionLine(lines, 1) : game;
    } else if (change == "long") {
        lines.insert(at, "# " + QByteArray(1023, 'x'));
    }
    QVERIFY(writeLines(trace, lines));
    const Run replay = sim({"--replay", trace});
    QCOMPARE(replay.exitCode, 1);
    const QByteArray expected =
        "tessarin-sim: " + trace.toUtf8() + " line " + QByteArray::number(failsAt + 1) + ": ";
    QVERIFY2(replay.err.startsWith(expected), replay.err);
    QVERIFY2(replay.err.contains(message.toUtf8()), replay.err);
    QVERIFY(replay.out.isEmpty());
}

// A file that never ends a line (/dev/zero) is refused at once, not read into
// memory until it runs out.
void TestSim::endlessLineIsRefused()
{
    // Where the machine lets only root read /dev/zero, /dev/full: endless
    // zeros as well.
    const char *endless = nullptr;
    for (const char *device : {"/dev/zero", "/dev/full"}) {
        if (::access(device, R_OK) == 0) {
            endless = device;
            break;
        }
    }
    if (!endless)
        QSKIP("neither /dev/zero nor /dev/full can be read here");
    const Run r = sim({"--replay", endless}, {}, 20000);
    QCOMPARE(r.exitCode, 1);
    const QByteArray expected =
        "tessarin-sim: " + QByteArray(endless) + " line 1: longer than 1024 characters";
    QVERIFY2(r.err.startsWith(expected), r.err);
}

void TestSim::outputNamedTwiceIsRefused_data()
{
    QTest::addColumn<QString>("first");  // options, with @ for the folder
    QTest::addColumn<QString>("second"); // the other spelling
    QTest::addColumn<QString>("message");
    QTest::newRow("the same name") << "--svg @/out"
                                   << "--trace @/out"
                                   << "--svg and --trace name the same file";
    QTest::newRow("another spelling") << "--games-csv @/out"
                                      << "--trace @/sub/../out"
                                      << "--games-csv and --trace name the same file";
    QTest::newRow("a link to it") << "--svg @/file"
                                  << "--games-csv @/link"
                                  << "--svg and --games-csv name the same file";
    QTest::newRow("a hard link") << "--trace @/file"
                                 << "--svg @/hard"
                                 << "--svg and --trace name the same file";
    QTest::newRow("standard output") << "--svg @/file"
                                     << ">@/file"
                                     << "--svg names the file that standard output goes to";
}

// Two outputs into one file would leave both mangled: the file is the same
// however it is named, and the run stops before it plays.
void TestSim::outputNamedTwiceIsRefused()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString file = dir.filePath(QStringLiteral("file"));
    QVERIFY(writeLines(file, {"kept"}));
    QVERIFY(QFile::link(file, dir.filePath(QStringLiteral("link"))));
    QVERIFY(::link(QFile::encodeName(file).constData(),
                   QFile::encodeName(dir.filePath(QStringLiteral("hard"))).constData()) == 0);
    QStringList arguments = {"--games", "1", "--max-actions", "5"};
    QString stdoutFile;
    for (QString option : {first, second}) {
        option.replace(QLatin1Char('@'), dir.path());
        if (option.startsWith(QLatin1Char('>')))
            stdoutFile = option.mid(1);
        else
            arguments << option.split(QLatin1Char(' '));
    }
    const Run r = sim(arguments, stdoutFile);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.startsWith("tessarin-sim: " + message.toUtf8()), r.err);
    // (A file standard output goes to was emptied by whoever opened it.)
    QCOMPARE(fileLines(file), QList<QByteArray>{stdoutFile.isEmpty() ? "kept" : ""});
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out"))));
    // Devices take any number of outputs.
    const Run devices = sim({"--games", "1", "--max-actions", "5", "--svg", "/dev/null", "--trace",
                             "/dev/null", "--games-csv", "/dev/null"});
    QCOMPARE(devices.exitCode, 0);
}

// The median of an even count of games is the mean of the two middle peaks.
void TestSim::medianOfAnEvenCount()
{
    QTemporaryDir dir;
    const QString games = dir.filePath(QStringLiteral("games.csv"));
    const Run r = sim({"--games", "4", "--max-actions", "150", "--player", "greedy", "--seed", "5",
                       "--csv", "--games-csv", games});
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> rows = fileLines(games);
    QVector<int> peaks;
    for (int g = 0; g < 4; ++g)
        peaks << rows[2 + g].split(',')[5].toInt();
    std::sort(peaks.begin(), peaks.end());
    QVERIFY2((peaks[1] + peaks[2]) % 2 == 1, "these games should give a median halfway between");
    const QList<QByteArray> f = r.out.trimmed().split('\n')[1].split(',');
    QCOMPARE(f[6], QByteArray::number((peaks[1] + peaks[2]) / 2.0, 'f', 1));
    const Run table =
        sim({"--games", "4", "--max-actions", "150", "--player", "greedy", "--seed", "5"});
    QVERIFY2(
        table.out.contains(" " + QByteArray::number((peaks[1] + peaks[2]) / 2.0, 'f', 1) + " "),
        table.out);
}

// The tuner weighs at most 8 placements a figure, and says so where it is
// asked for more (it used to weigh 8 without a word).
void TestSim::tuneRefusesABreadthItCannotWeigh()
{
    QProcess p;
    p.start(QStringLiteral(TESSARIN_TUNE), {"--breadth", "12,30", "--games", "1"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.startsWith("tessarin-tune: --breadth takes a whole number from 1 to 8, not '12'"),
             err);
    QVERIFY(p.readAllStandardOutput().isEmpty());
}

// The search gives the same generations from the same seed, however many
// threads play its games, and other ones from another seed.
void TestSim::tuneSearchIsRepeatable()
{
    auto tune = [](const QStringList &more) {
        QProcess p;
        p.start(QStringLiteral(TESSARIN_TUNE),
                QStringList{"--cem", "2", "--population", "4", "--elite", "2", "--games", "2",
                            "--max-actions", "60"} +
                    more);
        return p.waitForFinished(120000) && p.exitCode() == 0 ? p.readAllStandardOutput()
                                                              : QByteArray();
    };
    const QByteArray one = tune({"--jobs", "1"});
    QVERIFY(one.contains("gen 1 "));
    QCOMPARE(tune({"--jobs", "3"}), one);
    QVERIFY(tune({"--jobs", "2", "--tune-seed", "9"}) != one);
}

void TestSim::helpNamesEveryOption_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("source");
    QTest::newRow("tessarin-sim") << QStringLiteral(TESSARIN_SIM)
                                  << QStringLiteral(TESSARIN_SIM_SOURCES "/main.cpp");
    QTest::newRow("tessarin-tune")
        << QStringLiteral(TESSARIN_TUNE) << QStringLiteral(TESSARIN_SIM_SOURCES "/tune.cpp");
}

// Every option the program's parser takes (each `arg == "--name"` of its
// source) is named in its --help, and --help itself works.
void TestSim::helpNamesEveryOption()
{
    QFETCH(QString, program);
    QFETCH(QString, source);
    QFile file(source);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QStringList options;
    const QRegularExpression parsed(QStringLiteral("arg == \"(--?[a-z-]+)\""));
    for (auto it = parsed.globalMatch(text); it.hasNext();)
        options << it.next().captured(1);
    options.removeDuplicates();
    QVERIFY2(options.size() >= 10, qPrintable(options.join(QLatin1Char(' '))));
    QProcess p;
    p.start(program, {"--help"});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &option : options) {
        if (option == QLatin1String("-h"))
            continue; // the short --help
        const QRegularExpression named(QStringLiteral("(^|\\s)") +
                                       QRegularExpression::escape(option) +
                                       QStringLiteral("(\\s|$)"));
        QVERIFY2(help.contains(named), qPrintable(program + ": " + option));
    }
}

// A main function without a GUI, so the tests run without a display. The include after it is
// needed because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestSim)
#include "tst_sim.moc"
