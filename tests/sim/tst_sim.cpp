// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tessarin-sim as its users run it.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run sim(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(TESSARIN_SIM), arguments);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace

class TestSim : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSameTableWhateverJobs();
    void oneActionAGame();
    void csvAndPlot();
    void badOptions_data();
    void badOptions();
};

void TestSim::sameSeedSameTableWhateverJobs()
{
    const QStringList common = {"--games", "16", "--max-actions", "200", "--seed", "5"};
    const Run one = sim(common + QStringList{"--jobs", "1"});
    const Run two = sim(common + QStringList{"--jobs", "2"});
    QCOMPARE(one.exitCode, 0);
    QCOMPARE(two.exitCode, 0);
    QVERIFY(one.out.contains("bot"));
    QVERIFY(one.out.contains("greedy"));
    QVERIFY(one.out.contains("random"));
    QCOMPARE(one.out, two.out);
    // And the seed matters.
    const Run other = sim({"--games", "16", "--max-actions", "200", "--seed", "6", "--jobs", "2"});
    QCOMPARE(other.exitCode, 0);
    QVERIFY(other.out != one.out);
}

// One placement on an empty board scores 1: every game peaks at 1, no game
// reaches level 1 (100 points) and none is lost.
void TestSim::oneActionAGame()
{
    const Run r = sim({"--games", "7", "--max-actions", "1", "--player", "random", "--csv"});
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith("player,games,peak_mean,peak_median,peak_p90,"
                                "placements_per_game,refreshes_per_game,lost_share,"
                                "level1_share,level1_median_placements,"));
    QVERIFY2(lines[1].startsWith("random,7,1.00,1,1,1.00,0.00,0.0000,0.0000,,"), lines[1]);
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
    QCOMPARE(text.count("<polyline"), 3);
    for (const char *name : {">bot<", ">greedy<", ">random<"})
        QVERIFY2(text.contains(name), name);

    // A plot that cannot be written is an error, not a usage error.
    const Run bad = sim({"--games", "1", "--max-actions", "5", "--svg",
                         dir.filePath(QStringLiteral("no/such/folder/p.svg"))});
    QCOMPARE(bad.exitCode, 1);
    QVERIFY(bad.err.contains("cannot write"));
}

void TestSim::badOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no games") << QStringList{"--games", "0"}
                              << "--games takes a whole number from 1 to 10000000, not '0'";
    QTest::newRow("games not a number")
        << QStringList{"--games", "ten"} << "--games takes a whole number";
    QTest::newRow("negative cap") << QStringList{"--max-actions", "-5"}
                                  << "--max-actions takes a whole number";
    QTest::newRow("jobs without value") << QStringList{"--jobs"} << "--jobs needs a value";
    QTest::newRow("unknown player") << QStringList{"--player", "wizard"}
                                    << "--player takes bot, greedy, random or all, not 'wizard'";
    QTest::newRow("unknown option") << QStringList{"--fast"} << "unknown option '--fast'";
    QTest::newRow("flag with value") << QStringList{"--csv=yes"} << "--csv takes no value";
    QTest::newRow("seed with junk") << QStringList{"--seed=12x"} << "--seed takes a whole number";
}

void TestSim::badOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run r = sim(arguments);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith("tessarin-sim: " + message.toUtf8()), r.err);
    QVERIFY(r.err.contains("--help"));
}

QTEST_GUILESS_MAIN(TestSim)
#include "tst_sim.moc"
