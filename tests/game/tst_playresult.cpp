// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one result of each rule: what it holds once the rule is over, when the
// listeners hear it among the rule's effects on the view, and how far it got
// when a view call ended the rule.
#include "gridcells.h"
#include "recordingview.h"
#include "scriptedrandom.h"

#include "game/game.h"

#include <QTest>

#include <stdexcept>

using namespace tessarin;

namespace {

QString kindName(PlayResult::Kind kind)
{
    switch (kind) {
    case PlayResult::Kind::None:
        return QStringLiteral("none");
    case PlayResult::Kind::Placed:
        return QStringLiteral("placed");
    case PlayResult::Kind::Refused:
        return QStringLiteral("refused");
    case PlayResult::Kind::Refreshed:
        return QStringLiteral("refreshed");
    case PlayResult::Kind::Lost:
        return QStringLiteral("lost");
    case PlayResult::Kind::NewGame:
        return QStringLiteral("new game");
    case PlayResult::Kind::Loaded:
        return QStringLiteral("loaded");
    }
    return QString();
}

// "placed lines 2 points 10 score 105 record 105 level 0>1 tray"
QString resultText(const PlayResult &r)
{
    return QStringLiteral("%1 lines %2 points %3 score %4 record %5 level %6>%7%8")
        .arg(kindName(r.kind))
        .arg(r.lines)
        .arg(r.points)
        .arg(r.score)
        .arg(r.record)
        .arg(r.levelBefore)
        .arg(r.level)
        .arg(r.backToTray ? QStringLiteral(" tray") : QString());
}

// Writes what it hears into the view's log, among the rule's effects.
struct LoggingListener : ResultListener
{
    QStringList *log = nullptr;
    void heard(const PlayResult &r, const GameState &) override
    {
        *log << QStringLiteral("heard %1").arg(kindName(r.kind));
    }
};

// A view whose one call throws, as a bitmap that cannot be read does.
struct FailingView : RecordingView
{
    QString failing;
    void draw_poligon() override
    {
        RecordingView::draw_poligon();
        if (failing == QLatin1String("draw_poligon"))
            throw std::runtime_error("draw_poligon");
    }
    void draw_fig() override
    {
        RecordingView::draw_fig();
        if (failing == QLatin1String("draw_fig"))
            throw std::runtime_error("draw_fig");
    }
};

struct Fixture
{
    FailingView view;
    ScriptedRandom random;
    Game game{view, random};
    LoggingListener listener;
    Fixture()
    {
        game.s.step = 50;
        game.image1 = BoardImage{0, 8, 703, 513};
        listener.log = &view.log;
        game.addListener(&listener);
        // The next figure: one cell, so a hand-off needs one draw.
        setFigure(game.s.fig2, "100000000");
    }
};

// Row 1 and column 1 full but for their shared cell [1,1].
const char *const crossMissingCorner = "0111111111"
                                       "1000000000"
                                       "1000000000"
                                       "1000000000"
                                       "1000000000"
                                       "1000000000"
                                       "1000000000"
                                       "1000000000"
                                       "1000000000"
                                       "1000000000";

} // namespace

class TestPlayResult : public QObject
{
    Q_OBJECT

private slots:
    void eachRuleAnswersWithOneResult_data();
    void eachRuleAnswersWithOneResult();
    void resultGoesAsFarAsTheRuleGot_data();
    void resultGoesAsFarAsTheRuleGot();
};

void TestPlayResult::eachRuleAnswersWithOneResult_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("log");

    const QStringList handOff{QStringLiteral("top 0"), QStringLiteral("left 558"),
                              QStringLiteral("malpredfig"), QStringLiteral("draw_fig")};
    // Two lines for 10 points lift the score from 95 to 105: level 0 to 1.
    QTest::newRow("a placement that clears two lines and levels up")
        << "place" << 95 << "placed lines 2 points 10 score 105 record 105 level 0>1 tray"
        << (QStringList{"cue MultiLine", "score 105", "level 1", "cue LevelUp", "heard placed",
                        "record 105", "draw_poligon"} +
            handOff);
    QTest::newRow("a drop on a taken cell")
        << "refuse" << 7 << "refused lines 0 points 0 score 7 record 7 level 0>0 tray"
        << QStringList{"heard refused", "top 0", "left 558"};
    // 100 to 95 takes the level from 1 back to 0.
    QTest::newRow("a refresh that keeps the game")
        << "refresh" << 100 << "refreshed lines 0 points 0 score 95 record 100 level 1>0 tray"
        << (QStringList{"heard refreshed", "score 95"} + handOff +
            QStringList{"cue Refresh", "level 0", "cue LevelDown"});
    QTest::newRow("a refresh that loses")
        << "refresh" << 4 << "lost lines 0 points 0 score -1 record 4 level 0>0"
        << QStringList{"heard refreshed", "heard lost", "loss", "cue Loss", "button1 on"};
    QTest::newRow("a new game") << "new" << 300
                                << "new game lines 0 points 0 score 0 record 300 level 2>0 tray"
                                << (QStringList{"rest", "button1 off", "heard new game", "level 0",
                                                "score 0", "draw_poligon"} +
                                    handOff);
    QTest::newRow("a load with its next figure")
        << "load" << 150 << "loaded lines 0 points 0 score 150 record 150 level 0>1"
        << QStringList{"draw_poligon", "draw_fig",    "malpredfig", "score 150",   "record 150",
                       "rest",         "button1 off", "level 1",    "cue LevelUp", "heard loaded"};
}

void TestPlayResult::eachRuleAnswersWithOneResult()
{
    QFETCH(QString, rule);
    QFETCH(int, score);
    QFETCH(QString, result);
    QFETCH(QStringList, log);

    Fixture f;
    GameState &s = f.game.s;
    s.score = score;
    s.maxscore = score;
    s.level = score >= 300 ? 2 : score >= 100 ? 1 : 0;
    if (rule == QLatin1String("load"))
        s.level = 0;
    f.random.script = {0};
    if (rule == QLatin1String("place")) {
        setBoard(s.poligon, crossMissingCorner);
        setFigure(s.fig, "100000000");
        f.game.check_fig(0, 8);
    } else if (rule == QLatin1String("refuse")) {
        setBoard(s.poligon, crossMissingCorner);
        setFigure(s.fig, "010000000"); // its cell over [1,2], taken
        f.game.check_fig(0, 8);
    } else if (rule == QLatin1String("refresh")) {
        f.game.Image3Click();
    } else if (rule == QLatin1String("new")) {
        f.game.newgame();
    } else {
        f.game.resumeLoaded(true);
    }
    QCOMPARE(resultText(f.game.result()), result);
    QCOMPARE(f.view.log, log);
}

void TestPlayResult::resultGoesAsFarAsTheRuleGot_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("result");
    // Scored and heard before the board is painted; the hand-off (and with it
    // the figure's way back to the tray) comes after.
    QTest::newRow("board painting fails")
        << "draw_poligon"
        << "placed lines 2 points 10 score 15 record 15 level 0>0";
    QTest::newRow("figure painting fails")
        << "draw_fig"
        << "placed lines 2 points 10 score 15 record 15 level 0>0 tray";
}

void TestPlayResult::resultGoesAsFarAsTheRuleGot()
{
    QFETCH(QString, failing);
    QFETCH(QString, result);
    Fixture f;
    f.view.failing = failing;
    f.game.s.score = 5;
    f.random.script = {0};
    setBoard(f.game.s.poligon, crossMissingCorner);
    setFigure(f.game.s.fig, "100000000");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.game.check_fig(0, 8));
    QCOMPARE(resultText(f.game.result()), result);
    QVERIFY(f.view.log.contains(QStringLiteral("heard placed")));
}

QTEST_MAIN(TestPlayResult)
#include "tst_playresult.moc"
