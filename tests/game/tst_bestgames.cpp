// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table of best games and the results the rules feed into it, played
// through the real rules without a window.

#include "recordingview.h"
#include "scriptedrandom.h"

#include "game/bestgames.h"
#include "game/game.h"

#include <QtTest>

using namespace tessarin;

namespace {

// Only the serial and the peak are set, the rest keeps GameRecord's defaults: these two are what
// the table tests order rows by, the peak first and the serial between equal peaks.
GameRecord result(std::int64_t serial, std::int32_t peak)
{
    GameRecord r;
    r.serial = serial;
    r.peak = peak;
    return r;
}

// "serial:peak serial:peak ..." of the table, top first.
QString tableText(const BestGames &t)
{
    QStringList rows;
    for (const GameRecord &r : t.rows())
        rows << QStringLiteral("%1:%2").arg(r.serial).arg(r.peak);
    return rows.join(QLatin1Char(' '));
}

// A game as the window holds it, with the tracker listening and a clock that
// gives 2025-03-07 18:00:00 plus one minute a reading.
struct Session
{
    // The order of the fields matters: game is built with references to view and random, and the
    // tracker's clock reads minute, so these come first.
    RecordingView view;
    ScriptedRandom random;
    Game game{view, random};
    int minute = 0;
    // The clock captures this Session and the game is handed the tracker's address, so a copied
    // Session would still point into the old one. The first reading gives 18:00:00 and the next
    // 18:01:00; after sixty readings the minute would leave its range.
    ResultTracker tracker{[this] { return LocalDateTime{2025, 3, 7, 18, minute++, 0}; }};
    QList<int> endedRanks;

    Session()
    {
        game.s.step = 50;
        game.addListener(&tracker);
        // Collects the rank reported at a game's end, so the length of endedRanks tells how many
        // endings were reported and an empty list that there were none.
        tracker.onEnded = [this](int rank) { endedRanks << rank; };
    }

    // One placement that completes `lines` rows (0..3) on an otherwise empty
    // board, scored by the rules.
    void place(int lines)
    {
        // The whole board is overwritten, so nothing is left from an earlier call. With lines = 2,
        // rows 1 and 2 are full and rows 3 to 10 empty. By the scores the tests expect, 0, 1, 2
        // and 3 lines earn 1, 2, 10 and 15 points.
        for (int a = 1; a <= 10; ++a)
            for (int b = 1; b <= 10; ++b)
                game.s.poligon[a][b] = a <= lines ? 1 : 0;
        game.fulline();
    }
    // Refreshes until the game is lost.
    void refreshToLoss()
    {
        // A refresh costs 5 points and a score of 0 is still alive, so the loop runs until the
        // score is negative: 9 goes to 4, then to -1. It does nothing when the score is already
        // below 0.
        while (game.s.score >= 0)
            game.Image3Click();
    }
    void start(const std::string &name)
    {
        // The name has to be given before newgame(), which takes it for the game it begins; given
        // afterwards, it would wait for the next game.
        tracker.startingAs(name);
        game.newgame();
    }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot with a matching _data slot once for every
// row that one adds. The class has no fields, so the tests share nothing through it.
class TestBestGames : public QObject
{
    Q_OBJECT

private slots:
    void tableOrder_data();
    void tableOrder();
    void assignSortsAndCuts();

    void resultKeepsThePeakNotTheFinalScore();
    void highestLevelIsKeptWhenTheScoreFalls();
    void entersAtLossOnce();
    void startOverAGameInProgress_data();
    void startOverAGameInProgress();
    void gameLostWithoutPointsStillEntersAtLoss();
    void nameIsTheOneStartBeganTheGameWith();
    void closeAndReopenEndsNothing();
    void reopenedFiguresBelongOnlyToTheirSavedGame_data();
    void reopenedFiguresBelongOnlyToTheirSavedGame();

    void dateText_data();
    void dateText();
};

void TestBestGames::tableOrder_data()
{
    QTest::addColumn<QList<int>>("peaks"); // offered in this order, serials 1, 2, ...
    QTest::addColumn<QList<int>>("ranks"); // rank each offer got, 0: did not enter
    QTest::addColumn<QString>("table");

    // Traced: 10 enters the empty table at 1, 30 goes above it at 1, and 20 lands between them at
    // 2. A rank is the one held at the moment of the offer, not at the end.
    QTest::newRow("better games go above")
        << QList<int>{10, 30, 20} << QList<int>{1, 1, 2} << QStringLiteral("2:30 3:20 1:10");
    QTest::newRow("a tie keeps the earlier game first")
        << QList<int>{50, 50, 70, 50} << QList<int>{1, 2, 1, 4}
        << QStringLiteral("3:70 1:50 2:50 4:50");
    QTest::newRow("eleventh result below the ten is left out")
        << QList<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}
        << QStringLiteral("1:100 2:90 3:80 4:70 5:60 6:50 7:40 8:30 9:20 10:10");
    QTest::newRow("a tie with the tenth does not enter a full table")
        << QList<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 10}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}
        << QStringLiteral("1:100 2:90 3:80 4:70 5:60 6:50 7:40 8:30 9:20 10:10");
    // Serial 11 with a peak of 11 beats the 10 in the last place, so it gets rank 10 and serial 10
    // drops out; the table stays at ten rows.
    QTest::newRow("a better result pushes the tenth out")
        << QList<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 11}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}
        << QStringLiteral("1:100 2:90 3:80 4:70 5:60 6:50 7:40 8:30 9:20 11:11");
    QTest::newRow("zero peaks enter while there is room")
        << QList<int>{0, 0, 3} << QList<int>{1, 2, 1} << QStringLiteral("3:3 1:0 2:0");
}

void TestBestGames::tableOrder()
{
    QFETCH(QList<int>, peaks);
    QFETCH(QList<int>, ranks);
    QFETCH(QString, table);

    BestGames t;
    QList<int> got;
    // Serials follow the order of the offers, starting at 1, so a lower serial means an earlier
    // game and ties can be checked by it.
    for (int i = 0; i < peaks.size(); ++i)
        got << t.offer(result(i + 1, peaks[i]));
    QCOMPARE(got, ranks);
    QCOMPARE(tableText(t), table);
}

void TestBestGames::assignSortsAndCuts()
{
    // Rows as a file may list them: out of order, ties by serial, more than ten.
    std::vector<GameRecord> rows;
    // Serials divisible by 3 share the peak 300, which makes a four-way tie; the others get ten
    // times their serial. Of the twelve rows, serials 2 (20) and 1 (10) are the lowest and fall
    // off.
    for (int serial : {12, 3, 7, 1, 5, 9, 2, 8, 4, 11, 6, 10})
        rows.push_back(result(serial, serial % 3 == 0 ? 300 : serial * 10));
    BestGames t;
    t.assign(rows);
    QCOMPARE(tableText(t),
             QStringLiteral("3:300 6:300 9:300 12:300 11:110 10:100 8:80 7:70 5:50 4:40"));
    QCOMPARE(t.rankOf(9), 3);
    // Serial 1 was cut, and a serial that is not in the table has rank 0, the same value offer()
    // gives for a result that did not enter.
    QCOMPARE(t.rankOf(1), 0);
}

void TestBestGames::resultKeepsThePeakNotTheFinalScore()
{
    Session g;
    g.place(0);
    g.place(1);
    g.place(2); // 1 + 2 + 10
    QCOMPARE(g.game.s.score, 13);
    g.game.Image3Click(); // 8
    g.place(0);           // 9: below the peak
    g.refreshToLoss();    // 4, -1
    QCOMPARE(g.game.s.score, -1);

    QCOMPARE(g.tracker.table.rows().size(), std::size_t(1));
    const GameRecord &r = g.tracker.table.rows().front();
    QCOMPARE(r.peak, 13);
    // The four place() calls count as placements, the refreshes do not. The lines add up as 0 + 1
    // + 2 + 0 = 3.
    QCOMPARE(r.placements, std::int64_t(4));
    QCOMPARE(r.lines, std::int64_t(3));
    QCOMPARE(r.level, 0);
    // No name was given through startingAs(), so the record has the default one.
    QCOMPARE(r.name, std::string("player"));
    // The first value of the Session's clock: nothing read the time before the game ended.
    QCOMPARE(r.ended.text(), std::string("2025-03-07 18:00:00"));
    QCOMPARE(g.endedRanks, QList<int>{1});
    QCOMPARE(g.tracker.lastRank(), 1);
}

void TestBestGames::highestLevelIsKeptWhenTheScoreFalls()
{
    Session g;
    // The score is written straight into the state, so checklevel() has to bring the level into
    // line with it before the rules go on. One completed line then adds 2 and lands exactly on
    // 300, where level 2 begins.
    g.game.s.score = 298;
    g.game.checklevel();
    g.place(1); // 300: level 2
    QCOMPARE(g.game.s.level, 2);
    g.game.Image3Click(); // 295: level 1
    QCOMPARE(g.game.s.level, 1);
    g.refreshToLoss();
    const GameRecord &r = g.tracker.table.rows().front();
    QCOMPARE(r.level, 2);
    QCOMPARE(r.peak, 300);
}

void TestBestGames::entersAtLossOnce()
{
    Session g;
    g.place(1);
    g.refreshToLoss();
    QCOMPARE(g.endedRanks.size(), 1);
    // Lost, with the name panel open: START begins the next game and the lost
    // one does not enter again.
    g.start("Olena");
    QCOMPARE(g.endedRanks.size(), 1);
    QCOMPARE(g.tracker.table.rows().size(), std::size_t(1));
    // The running record is already the new game's, with its own name and not marked as ended,
    // while the lost game stays in the table.
    QCOMPARE(g.tracker.running.name, std::string("Olena"));
    QVERIFY(!g.tracker.running.ended);
}

void TestBestGames::startOverAGameInProgress_data()
{
    QTest::addColumn<int>("lines"); // -1: nothing placed
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<bool>("enters");

    QTest::newRow("with points") << 1 << 0 << true;
    QTest::newRow("points spent on refreshes, peak kept") << 3 << 3 << true; // 15, then 0
    // Here a game with no points is dropped when START replaces it. A game lost at a peak of 0
    // does enter, as gameLostWithoutPointsStillEntersAtLoss() checks.
    QTest::newRow("nothing scored yet") << -1 << 0 << false;
}

void TestBestGames::startOverAGameInProgress()
{
    QFETCH(int, lines);
    QFETCH(int, refreshes);
    QFETCH(bool, enters);

    Session g;
    g.start("Ada");
    if (lines >= 0)
        g.place(lines);
    for (int i = 0; i < refreshes; ++i)
        g.game.Image3Click();
    // Guards the row's own premise: three refreshes take 15 down to exactly 0, which is not a
    // loss. A negative score would have ended the game before the second START, and the test would
    // check something else.
    QVERIFY(g.game.s.score >= 0);
    const std::int64_t serial = g.tracker.running.serial;
    g.start("Bo");

    QCOMPARE(g.tracker.table.rows().size(), std::size_t(enters ? 1 : 0));
    // lastEnded holds the serial of the game that ended last and stays 0 when none did.
    QCOMPARE(g.tracker.lastEnded, enters ? serial : 0);
    if (enters) {
        QCOMPARE(g.tracker.table.rows().front().name, std::string("Ada"));
        QCOMPARE(g.tracker.table.rows().front().peak, lines == 3 ? 15 : 2);
    }
    QCOMPARE(g.tracker.running.name, std::string("Bo"));
    // A new game gets a higher serial even when the one it replaced never entered the table.
    QVERIFY(g.tracker.running.serial > serial);
}

void TestBestGames::gameLostWithoutPointsStillEntersAtLoss()
{
    Session g;
    g.game.Image3Click(); // 0 - 5: lost at once
    QCOMPARE(g.endedRanks, QList<int>{1});
    // The score is -5 by now, but the peak does not go below 0.
    QCOMPARE(g.tracker.table.rows().front().peak, 0);
}

void TestBestGames::nameIsTheOneStartBeganTheGameWith()
{
    Session g;
    // Markup and a non-ASCII letter must come back unchanged: the name is kept as typed.
    g.start("<b>Zoë</b>");
    g.place(0);
    // The name typed later (and a START with "+", which begins nothing) does
    // not rename the running game; the next game the loss panel's "New GAME"
    // begins is "player" again.
    g.tracker.startingAs("+");
    g.refreshToLoss();
    QCOMPARE(g.tracker.table.rows().front().name, std::string("<b>Zoë</b>"));
    g.tracker.startingAs("ignored");
    // Of two names given before a game begins, the later one counts.
    g.tracker.startingAs("Max");
    g.game.newgame();
    QCOMPARE(g.tracker.running.name, std::string("Max"));
    g.place(0);
    g.game.newgame(); // "New GAME" cannot be pressed over a live game, but a name is used once
    QCOMPARE(g.tracker.running.name, std::string("player"));
}

void TestBestGames::closeAndReopenEndsNothing()
{
    Session first;
    first.start("Ira");
    first.place(2);
    first.place(0);

    // The next run: the same figures, handed over through the saved game.
    Session second;
    // The tracker's figures and the score must be in place before adopt(), which decides from them
    // whether the running record belongs to the loaded game. Both scores are 11 here (10 + 1), so
    // it does.
    second.tracker.running = first.tracker.running;
    second.tracker.table = first.tracker.table;
    second.game.s.score = first.game.s.score;
    second.game.checklevel();
    second.tracker.adopt(second.game.s, true, first.game.s.score);
    QVERIFY(second.tracker.table.rows().empty());
    QCOMPARE(second.tracker.running, first.tracker.running);

    second.place(1);
    second.refreshToLoss();
    QCOMPARE(second.tracker.table.rows().size(), std::size_t(1));
    const GameRecord &r = second.tracker.table.rows().front();
    QCOMPARE(r.name, std::string("Ira"));
    // Counting goes on across the reopening: two placements and two lines before it, one of each
    // after it, and a peak of 11 + 2 = 13.
    QCOMPARE(r.placements, std::int64_t(3));
    QCOMPARE(r.lines, std::int64_t(3));
    QCOMPARE(r.peak, 13);

    // Closed while lost and reopened: the same game, which never enters again.
    Session third;
    third.tracker.running = second.tracker.running;
    third.tracker.table = second.tracker.table;
    // The lost game's serial is carried over with the record and the table, so the third tracker
    // starts from the same knowledge as the second.
    third.tracker.lastEnded = second.tracker.lastEnded;
    third.game.s.score = second.game.s.score;
    third.tracker.adopt(third.game.s, true, second.game.s.score);
    // Points and another loss after the reopening, then a START, are the events that could enter
    // the game a second time; the table must keep its single row.
    third.place(2);
    third.place(2);
    third.refreshToLoss();
    third.start("Next");
    QCOMPARE(third.tracker.table.rows().size(), std::size_t(1));
    QVERIFY(third.endedRanks.isEmpty());
}

void TestBestGames::reopenedFiguresBelongOnlyToTheirSavedGame_data()
{
    // `kept` says that saved figures exist and keptScore is the score they were saved with. They
    // count as the same game only if that equals loadedScore; otherwise a fresh record begins with
    // its peak and level taken from the loaded game.
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("keptScore");
    QTest::addColumn<int>("loadedScore");
    QTest::addColumn<bool>("sameGame");
    QTest::addColumn<int>("peak");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("ended");

    // The peak stays at 130 although the score is 120: figures that match are taken over, not
    // worked out again from the score.
    QTest::newRow("figures of this very game") << true << 120 << 120 << true << 130 << 1 << false;
    QTest::newRow("saved game changed behind them")
        << true << 120 << 450 << false << 450 << 2 << false;
    QTest::newRow("no figures: a game from before")
        << false << 0 << 220 << false << 220 << 1 << false;
    // A loaded score below 0 means the game is already lost, so the fresh record is marked as
    // ended and its peak is 0, not -3.
    QTest::newRow("no figures, a lost game") << false << 0 << -3 << false << 0 << 0 << true;
}

void TestBestGames::reopenedFiguresBelongOnlyToTheirSavedGame()
{
    QFETCH(bool, kept);
    QFETCH(int, keptScore);
    QFETCH(int, loadedScore);
    QFETCH(bool, sameGame);
    QFETCH(int, peak);
    QFETCH(int, level);
    QFETCH(bool, ended);

    Session g;
    if (kept) {
        g.tracker.running.serial = 4;
        g.tracker.running.peak = 130;
        g.tracker.running.level = 1;
        g.tracker.running.placements = 90;
        g.tracker.running.name = "Ira";
    }
    g.game.s.score = loadedScore;
    g.game.checklevel();
    g.tracker.adopt(g.game.s, kept, keptScore);

    QCOMPARE(g.tracker.running.name, std::string(sameGame ? "Ira" : "player"));
    QCOMPARE(g.tracker.running.placements, std::int64_t(sameGame ? 90 : 0));
    QCOMPARE(g.tracker.running.peak, peak);
    QCOMPARE(g.tracker.running.level, level);
    QCOMPARE(g.tracker.running.ended, ended);
    // The serial 4 exists only in the rows with kept figures; a game that is not the same one must
    // get a higher serial, so the two cannot be confused.
    if (kept && !sameGame)
        QVERIFY(g.tracker.running.serial > 4);
}

void TestBestGames::dateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("ordinary") << QStringLiteral("2025-03-07 18:04:09") << true;
    QTest::newRow("leap day") << QStringLiteral("2024-02-29 00:00:00") << true;
    QTest::newRow("no leap day") << QStringLiteral("2025-02-29 00:00:00") << false;
    QTest::newRow("month 13") << QStringLiteral("2025-13-01 00:00:00") << false;
    QTest::newRow("hour 24") << QStringLiteral("2025-01-01 24:00:00") << false;
    QTest::newRow("no seconds") << QStringLiteral("2025-01-01 10:00") << false;
    QTest::newRow("T between") << QStringLiteral("2025-01-01T10:00:00") << false;
    // The field has the right width, and a number reader that takes signs would accept "+1";
    // parse() must insist on digits.
    QTest::newRow("sign in a field") << QStringLiteral("2025-+1-01 10:00:00") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestBestGames::dateText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);

    // Filled with a valid date beforehand, so that a failed parse can be seen to leave its target
    // untouched. After a successful one, text() must give back the very string that was read.
    LocalDateTime t{1999, 1, 2, 3, 4, 5};
    QCOMPARE(LocalDateTime::parse(text.toStdString(), t), valid);
    QCOMPARE(QString::fromStdString(t.text()),
             valid ? text : QStringLiteral("1999-01-02 03:04:05"));
}

// Runs the tests without creating an application object, so nothing here may rely on one or on its
// event loop.
QTEST_APPLESS_MAIN(TestBestGames)
#include "tst_bestgames.moc"
