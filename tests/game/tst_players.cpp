// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The players that choose moves for the rules engine: the bot, the greedy and
// the random player. Every choice is carried out through the game's own rules
// and checked against what the player said it would do.

#include "gridcells.h"
#include "gridtext.h"

#include "game/bitboard.h"
#include "game/catalogue.h"
#include "game/nullview.h"
#include "game/players.h"
#include "game/playout.h"

#include <QtTest>

#include <algorithm>
#include <limits>
#include <random>

using namespace tessarin;

Q_DECLARE_METATYPE(tessarin::PlayerKind)
Q_DECLARE_METATYPE(tessarin::BotWeights)

namespace {

// Whether a drag can hold the figure image at p: the bounds of a mouse move.
bool inDragBounds(const Game &game, Point p)
{
    return p.top + game.s.topline >= game.image1.top &&
           p.top + 2 * game.s.botline + 5 <= game.image1.height &&
           p.left + game.s.lefline >= game.image1.left &&
           p.left + 2 * game.s.rigline + 40 <= game.image1.width;
}

// The board of rows of '0' and '1' as the bots' cell mask.
bits::Mask maskOf(const QStringList &rows)
{
    Board cells{};
    setBoard(cells, rows);
    return bits::from_board(cells);
}

// The placement tables of the window's board (a step of 50) for every figure
// of the catalogue, as the search builds them.
struct CatalogueTables
{
    NullView view;
    SeededRandom random{1};
    Game probe{view, random};
    PlacementTable table;
    std::array<Figure, kCatalogueSize> figures{};

    CatalogueTables()
    {
        probe.s.step = 50;
        for (int n = 0; n < kCatalogueSize; ++n)
            setFigure(figures[static_cast<std::size_t>(n)],
                      std::string(catalogue()[static_cast<std::size_t>(n)]).c_str());
    }
    const std::vector<Placement> &of(const Figure &figure) { return table.of(probe, figure); }
};

} // namespace

class TestPlayers : public QObject
{
    Q_OBJECT

private slots:
    void everyActionIsAcceptedAndAsPredicted_data();
    void everyActionIsAcceptedAndAsPredicted();
    void fixedBoards_data();
    void fixedBoards();
    void botOutscoresGreedyAndRandom();
    void threeFiguresOutscoreTwo();
    void fitShareLeavesOutTheExcludedNumbers_data();
    void fitShareLeavesOutTheExcludedNumbers();
    void fitShareCountsEveryNumberOfAShape_data();
    void fitShareCountsEveryNumberOfAShape();
    void exactFitShare_data();
    void exactFitShare();
    void exactFitShareAgreesWithTheDropTest();
    void playoutIsRepeatable();
    void playoutStartsAsTheWindowDoes();
    void thirdDrawLeavesOutTheFiguresOnScreen();
    void nearFullLinesAndPairs_data();
    void nearFullLinesAndPairs();
    void searchSettlesOnlyTheLinesAFigureFills();
    void searchScoresAsTheWholeBoardDoes_data();
    void searchScoresAsTheWholeBoardDoes();
    void deadEnds_data();
    void deadEnds();
    void breadthOutsideItsRangeIsRefused();
};

void TestPlayers::everyActionIsAcceptedAndAsPredicted_data()
{
    QTest::addColumn<PlayerKind>("kind");
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("variant"); // of the bot: 0 as it ships, see below
    QTest::newRow("bot") << PlayerKind::Bot << 12 << 600 << 0;
    QTest::newRow("bot2") << PlayerKind::TwoFigureBot << 12 << 600 << 0;
    QTest::newRow("greedy") << PlayerKind::Greedy << 20 << 1500 << 0;
    QTest::newRow("random") << PlayerKind::Random << 200 << 1000 << 0;
    // Every switch of the search on, at its widest (a refresh at the next
    // figure is one more line than the breadth), and the margins.
    QTest::newRow("bot, every switch, breadth 8,8") << PlayerKind::Bot << 4 << 600 << 1;
    QTest::newRow("bot, margins") << PlayerKind::Bot << 6 << 600 << 2;
}

namespace {

std::unique_ptr<Player> variant_player(PlayerKind kind, int variant)
{
    if (variant == 0)
        return make_player(kind, 0);
    LevelWeights w = tuned_weights();
    for (BotWeights *set : {&w.low, &w.high}) {
        set->exactFit = variant == 1;
        set->stuckRefresh = true;
        set->nextRefresh = true;
    }
    if (variant == 1)
        return std::make_unique<BotPlayer>(
            w, BotBreadth{BotPlayer::kMaxCandidates, BotPlayer::kMaxCandidates, 0.0, 0.0});
    return std::make_unique<BotPlayer>(w, BotBreadth{6, 3, 6.0, 2.0});
}

} // namespace

// Over many seeded games: a placement is a drop the game accepts, at a place a
// drag can hold the image, and leaves exactly the board and score the player
// predicted; anything else is a refresh.
void TestPlayers::everyActionIsAcceptedAndAsPredicted()
{
    QFETCH(PlayerKind, kind);
    QFETCH(int, games);
    QFETCH(int, actions);
    QFETCH(int, variant);
    int placements = 0, refreshes = 0, losses = 0;
    for (int g = 0; g < games; ++g) {
        auto player = variant_player(kind, variant);
        player->start_game(static_cast<std::uint64_t>(g) * 7 + 1);
        NullView view;
        SeededRandom random(game_seed(77, static_cast<std::uint64_t>(g)));
        Game game(view, random);
        game.s.step = 50;
        game.create_fig();
        for (int i = 0; i < actions; ++i) {
            const Action a = player->choose(game);
            if (a.refresh) {
                ++refreshes;
                game.Image3Click();
                if (game.s.score < 0) {
                    ++losses;
                    break;
                }
                continue;
            }
            const QString where = QStringLiteral("game %1 action %2 figure %3 board %4 at %5,%6")
                                      .arg(g)
                                      .arg(i)
                                      .arg(figureText(game.s.fig), boardText(game.s.poligon))
                                      .arg(a.position.top)
                                      .arg(a.position.left);
            QVERIFY2(inDragBounds(game, a.position), qPrintable(where));
            QVERIFY2(game.testPlacement(a.position.top, a.position.left).fits, qPrintable(where));
            const std::int32_t before = game.s.score;
            game.check_fig(a.position.top, a.position.left);
            QCOMPARE(game.s.score - before, a.points);
            QCOMPARE(boardText(game.s.poligon), maskText(a.after));
            // Back in the tray: the drop was taken.
            ++placements;
        }
    }
    QVERIFY(placements > games * 20);
    qInfo("%d placements, %d refreshes, %d games lost", placements, refreshes, losses);
}

void TestPlayers::fixedBoards_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<QString>("after"); // the board the placement leaves
    QTest::addColumn<int>("points");

    // Figure 33 has its cells in figure column 2, and the one place it fits
    // is board column 1, rows 4 to 6 (no other column has three free cells
    // one above the other): the image overhangs the board's left edge, at the
    // drag's low bound. The drop fills column 1 and rows 4, 5, 6 at once:
    // four lines, 20 points.
    const QStringList leftEdge = {"1000111111", "1111000111", "1111111000", "0111111111",
                                  "0111111111", "0111111111", "1000011111", "1111100011",
                                  "1111111100", "1011111111"};
    const QStringList leftEdgeAfter = {"0000111111", "0111000111", "0111111000", "0000000000",
                                       "0000000000", "0000000000", "0000011111", "0111100011",
                                       "0111111100", "0011111111"};
    QTest::newRow("overhanging the left edge")
        << "010010010" << leftEdge << 40 << false << leftEdgeAfter.join(QString()) << 20;

    // A chequered board leaves no two free cells side by side.
    QStringList chequer;
    for (int r = 1; r <= 10; ++r)
        chequer << (r % 2 ? QStringLiteral("1010101010") : QStringLiteral("0101010101"));
    QTest::newRow("fits nowhere") << "110000000" << chequer << 50 << true << QString() << 0;
    // Refreshing below 5 points loses, but it is the only move there is.
    QTest::newRow("fits nowhere, refresh loses")
        << "100100000" << chequer << 3 << true << QString() << 0;
    // The square fits only in the bottom right corner (the other free cells
    // lie on a diagonal); it completes rows 9, 10 and columns 9, 10.
    QStringList corner, cornerAfter;
    for (int r = 1; r <= 8; ++r) {
        QString row = QStringLiteral("1111111111");
        row[r - 1] = QLatin1Char('0');
        corner << row;
        row[8] = row[9] = QLatin1Char('0');
        cornerAfter << row;
    }
    corner << QStringLiteral("1111111100") << QStringLiteral("1111111100");
    cornerAfter << QStringLiteral("0000000000") << QStringLiteral("0000000000");
    QTest::newRow("bottom right corner")
        << "110110000" << corner << 0 << false << cornerAfter.join(QString()) << 20;
}

// Boards with one sound answer, the same for every player.
void TestPlayers::fixedBoards()
{
    QFETCH(QString, figure);
    QFETCH(QStringList, board);
    QFETCH(int, score);
    QFETCH(bool, refresh);
    QFETCH(QString, after);
    QFETCH(int, points);
    for (const PlayerKind kind :
         {PlayerKind::Bot, PlayerKind::TwoFigureBot, PlayerKind::Greedy, PlayerKind::Random}) {
        NullView view;
        SeededRandom random(5);
        Game game(view, random);
        game.s.step = 50;
        game.create_fig(); // fig2 now holds a catalogue figure
        setFigure(game.s.fig, figure.toLatin1().constData());
        game.setMargins();
        setBoard(game.s.poligon, board);
        game.s.score = score;
        auto player = make_player(kind, 3);
        const Action a = player->choose(game);
        const QByteArray name(player_name(kind).data(), static_cast<int>(player_name(kind).size()));
        QVERIFY2(a.refresh == refresh, name.constData());
        if (refresh)
            continue;
        QVERIFY2(inDragBounds(game, a.position), name.constData());
        game.check_fig(a.position.top, a.position.left);
        QCOMPARE(boardText(game.s.poligon), after);
        QCOMPARE(a.points, points);
        QCOMPARE(game.s.score, score + points);
    }
}

// Over a fixed set of seeds and the same number of actions, the bot scores
// well above the greedy player and many times the random player. Measured at
// these seeds: bot 3397.0, greedy 1183.8, random 177.5 (ratios 2.9 and 19); the
// asserted ratios leave room for changes of the bot's weights.
void TestPlayers::botOutscoresGreedyAndRandom()
{
    const int games = 6;
    const int actions = 1500;
    std::array<double, 3> mean = {};
    const std::array<PlayerKind, 3> kinds = {PlayerKind::Bot, PlayerKind::Greedy,
                                             PlayerKind::Random};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        auto player = make_player(kinds[k], 0);
        for (int g = 0; g < games; ++g)
            mean[k] +=
                play_game(*player, game_seed(2024, static_cast<std::uint64_t>(g)), actions).peak;
        mean[k] /= games;
    }
    qInfo("mean peak: bot %.1f, greedy %.1f, random %.1f", mean[0], mean[1], mean[2]);
    QVERIFY2(mean[0] > 2.0 * mean[1], "the bot does not clearly beat the greedy player");
    QVERIFY2(mean[0] > 15.0 * mean[2], "the bot is not many times the random player");
}

// Weighing the third figure pays: over the same seeds and the same number of
// actions the bot scores clearly more than the two-figure bot. Measured at
// these seeds: 6,802.0 against 6,228.5 (9.2 % more; over whole 10,000-action
// games the gain is larger, see DIFFICULTY.md).
void TestPlayers::threeFiguresOutscoreTwo()
{
    const int games = 4;
    const int actions = 3000;
    double three = 0, two = 0;
    BotPlayer bot;
    TwoFigureBot bot2;
    for (int g = 0; g < games; ++g) {
        const std::uint64_t seed = game_seed(1000, static_cast<std::uint64_t>(g));
        three += play_game(bot, seed, actions).peak;
        two += play_game(bot2, seed, actions).peak;
    }
    qInfo("mean peak: bot %.1f, bot2 %.1f", three / games, two / games);
    QVERIFY2(three > 1.05 * two, "the bot does not beat the two-figure bot");
}

void TestPlayers::fitShareLeavesOutTheExcludedNumbers_data()
{
    QTest::addColumn<int>("exclude1");
    QTest::addColumn<int>("exclude2");
    QTest::addColumn<double>("share");
    // Level 0 draws numbers 1 to 5: the 2×2 square (1), the column of three
    // (2), the row of three (3), the pair side by side (4) and the pair one
    // above the other (5). Only a 2×2 hole is free: 1, 4 and 5 fit.
    QTest::newRow("nothing excluded") << -1 << -1 << 3.0 / 5.0;
    QTest::newRow("two that fit excluded") << 1 << 4 << 1.0 / 3.0;
    QTest::newRow("two that do not fit excluded") << 2 << 3 << 3.0 / 3.0;
    QTest::newRow("one of them outside the range") << 5 << 40 << 2.0 / 4.0;
    QTest::newRow("zero excludes nothing") << 0 << 0 << 3.0 / 5.0;
}

// The share of the figures the next draw can give that fit counts only the
// numbers the draw can return: never the two drawn before it.
void TestPlayers::fitShareLeavesOutTheExcludedNumbers()
{
    QFETCH(int, exclude1);
    QFETCH(int, exclude2);
    QFETCH(double, share);
    const bits::Mask hole =
        bits::cell(5, 5) | bits::cell(5, 6) | bits::cell(6, 5) | bits::cell(6, 6);
    const bits::Mask board = bits::all() & ~hole;
    QCOMPARE(fit_share(board, 0, exclude1, exclude2), share);
}

void TestPlayers::fitShareCountsEveryNumberOfAShape_data()
{
    QTest::addColumn<int>("exclude1");
    QTest::addColumn<int>("exclude2");
    QTest::addColumn<double>("share");
    // Level 5 draws numbers 1 to 33. Only column 1, rows 1 to 3, is free: the
    // column of three (2), the pair one above the other (5), the single cell
    // (6) and the column of three in the grid's middle column (33) fit; 2 and
    // 33 are one shape under two numbers.
    QTest::newRow("nothing excluded") << -1 << -1 << 4.0 / 33.0;
    QTest::newRow("one number of the shape excluded") << 33 << -1 << 3.0 / 32.0;
    QTest::newRow("both numbers of the shape excluded") << 2 << 33 << 2.0 / 31.0;
    QTest::newRow("numbers that do not fit excluded") << 1 << 25 << 4.0 / 31.0;
}

// Each number the draw can give counts once, whether or not another number
// has the same shape.
void TestPlayers::fitShareCountsEveryNumberOfAShape()
{
    QFETCH(int, exclude1);
    QFETCH(int, exclude2);
    QFETCH(double, share);
    const bits::Mask column = bits::cell(1, 1) | bits::cell(2, 1) | bits::cell(3, 1);
    QCOMPARE(fit_share(bits::all() & ~column, 5, exclude1, exclude2), share);
}

void TestPlayers::exactFitShare_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<double>("exact");
    QTest::addColumn<double>("cornered"); // the top left cell of the figure's box must be free too
    // Level 5 draws numbers 1 to 33. Free: row 1 column 2 and row 2 columns
    // 1 and 2. The pairs (4, 5), the single cell (6) and the shape .X. XX.
    // (9, and 16 one column to the right in the grid) fit; 9 and 16 leave
    // their box's top left cell, row 1 column 1, empty.
    QTest::newRow("top left corner")
        << QStringList{"1011111111", "0011111111", "1111111111", "1111111111", "1111111111",
                       "1111111111", "1111111111", "1111111111", "1111111111", "1111111111"}
        << 5.0 / 33.0 << 3.0 / 33.0;
    // Free: row 1 column 10 and row 2 columns 8 to 10: the row of three (3),
    // 4, 5, 6, and at the right edge 9 and 16 (box from row 1 column 9) and
    // ..X XXX (14, box from row 1 column 8), both box corners taken.
    QTest::newRow("right edge") << QStringList{"1111111110", "1111111000", "1111111111",
                                               "1111111111", "1111111111", "1111111111",
                                               "1111111111", "1111111111", "1111111111",
                                               "1111111111"}
                                << 7.0 / 33.0 << 4.0 / 33.0;
}

// The exact fit share counts a figure wherever its filled cells are free, as
// the drop test does; bot2's share also wants the top left cell of the
// figure's box free.
void TestPlayers::exactFitShare()
{
    QFETCH(QStringList, board);
    QFETCH(double, exact);
    QFETCH(double, cornered);
    const bits::Mask mask = maskOf(board);
    QCOMPARE(fit_share(mask, 5, -1, -1, true), exact);
    QCOMPARE(fit_share(mask, 5, -1, -1, false), cornered);
    QCOMPARE(fit_share(mask, 5, -1, -1), cornered);
}

// On many boards, the exact fit share counts the figures for which the game's
// drop test accepts some drop a drag can reach (the placement tables).
void TestPlayers::exactFitShareAgreesWithTheDropTest()
{
    CatalogueTables tables;
    const std::array<Figure, kCatalogueSize> &figures = tables.figures;
    std::mt19937_64 engine(7);
    const std::int32_t level = 12;
    const int range = draw_range(level);
    int differs = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        // From nearly empty to nearly full boards.
        const unsigned percent = 30 + static_cast<unsigned>(trial % 66);
        bits::Mask board = 0;
        for (int r = 1; r <= bits::kRows; ++r)
            for (int c = 1; c <= bits::kColumns; ++c)
                if (engine() % 100 < percent)
                    board |= bits::cell(r, c);
        int fit = 0;
        for (int n = 1; n <= range; ++n) {
            const std::vector<Placement> &places =
                tables.of(figures[static_cast<std::size_t>(n - 1)]);
            fit += std::any_of(places.begin(), places.end(),
                               [board](const Placement &p) { return (p.cells & board) == 0; });
        }
        const double share = fit_share(board, level, -1, -1, true);
        QCOMPARE(share, static_cast<double>(fit) / range);
        differs += fit_share(board, level, -1, -1, false) != share;
    }
    // The boards include many where the two shares part.
    QVERIFY(differs > 100);
}

// A seed fixes a whole game: the same seed plays the same game, another seed
// another one.
void TestPlayers::playoutIsRepeatable()
{
    BotPlayer bot;
    const GameResult a = play_game(bot, 11, 300);
    const GameResult b = play_game(bot, 11, 300);
    const GameResult c = play_game(bot, 12, 300);
    QCOMPARE(a.peak, b.peak);
    QCOMPARE(a.placements, b.placements);
    QCOMPARE(a.placementsToLevel, b.placementsToLevel);
    QVERIFY(a.peak != c.peak || a.placementsToLevel != c.placementsToLevel);
}

// The simulated game starts as the window's first start with no saved game:
// the next and then the current figure drawn at level 0, and afterwards no
// draw counts for the no-repeat rule (fg1 and fg2 are -1), so the draw after
// them may repeat a figure on screen. The window's start is played here step
// by step on the rules, with the moves the greedy player makes in the
// simulator, and the first ten figures drawn must be the same.
void TestPlayers::playoutStartsAsTheWindowDoes()
{
    int repeats = 0; // games whose third draw repeats a figure of the first two
    for (std::uint64_t g = 0; g < 40; ++g) {
        const std::uint64_t seed = game_seed(1, g);
        NullView view;
        SeededRandom random(seed);
        Game window(view, random);
        window.s.step = 50;
        window.create_fig();
        window.s.fg1 = -1;
        window.s.fg2 = -1;
        window.checklevel();

        // The current and the next figure before each of the first 9 actions:
        // the first two draws, then one more an action.
        QStringList simulated, expected;
        GreedyPlayer greedy;
        play_game(greedy, seed, 9, [&](const Game &game, const Action &a) {
            simulated << figureText(game.s.fig) + QLatin1Char('/') + figureText(game.s.fig2);
            expected << figureText(window.s.fig) + QLatin1Char('/') + figureText(window.s.fig2);
            if (a.refresh)
                window.Image3Click();
            else
                window.check_fig(a.position.top, a.position.left);
        });
        QCOMPARE(simulated.size(), 9);
        QCOMPARE(simulated, expected);
        const QStringList first = expected[0].split(QLatin1Char('/'));
        const QString third = expected[1].split(QLatin1Char('/'))[1];
        repeats += first.contains(third) ? 1 : 0;
    }
    // Otherwise the comparison could not tell the two starts apart.
    QVERIFY2(repeats > 0, "no game repeated a figure on screen at its third draw");
}

// The figure after the next one comes from a draw that cannot repeat the
// current or the next figure. The current figure is the vertical pair (number
// 5, so fg1), the next the column of three (number 2, fg2); at level 0 the
// third can then only be 1, 3 or 4. Counting those, the bot clears column 2
// and row 4 (10 points); a bot that let the draw give the current figure's
// number again plays the pair elsewhere on this board, where the room left
// suits the vertical pair it cannot get. The weights and the breadth are the
// test's own (only a figure that fits nowhere counts, besides the points), so
// tuning the bot does not move this.
void TestPlayers::thirdDrawLeavesOutTheFiguresOnScreen()
{
    NullView view;
    SeededRandom random(5);
    Game game(view, random);
    game.s.step = 50;
    setFigure(game.s.fig, "100100000");
    setFigure(game.s.fig2, "100100100");
    game.setMargins();
    game.s.fg1 = 5;
    game.s.fg2 = 2;
    game.s.score = 50;
    setBoard(game.s.poligon,
             {"1111111011", "1111111101", "0101111111", "1011111111", "1010111111", "1111010111",
              "1111110111", "1111111110", "1111101111", "1110111111"});
    BotWeights weights;
    weights.edge = weights.isolated = weights.square = weights.fitShare = 0;
    weights.nextStuck = -100;
    weights.refreshes = false;
    BotPlayer bot(weights, BotBreadth{4, 4});
    const Action a = bot.choose(game);
    QVERIFY(!a.refresh);
    game.check_fig(a.position.top, a.position.left);
    QCOMPARE(boardText(game.s.poligon),
             QStringList({"1011111011", "1011111101", "0001111111", "0000000000", "1010111111",
                          "1011010111", "1011110111", "1011111110", "1011101111", "1010111111"})
                 .join(QString()));
    QCOMPARE(game.s.score, 60);
}

void TestPlayers::nearFullLinesAndPairs_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("lines"); // rows and columns one figure could finish
    QTest::addColumn<int>("pairs"); // two of them one figure could finish at once
    const QString empty = QStringLiteral("0000000000");
    const QString full = QStringLiteral("1111111111");
    // Rows 1 and 2 lack cells in columns 4 and 5, and 5: one 3×3 square holds
    // the three. The empty rows below leave every column wide open.
    QTest::newRow("two rows, one square")
        << QStringList{"1110011111", "1111011111", empty, empty, empty,
                       empty,        empty,        empty, empty, empty}
        << 2 << 1;
    // Rows 1 and 5 are each one cell short, but four rows apart.
    QTest::newRow("two rows far apart")
        << QStringList{"0111111111", empty, empty, empty, "0111111111",
                       empty,        empty, empty, empty, empty}
        << 2 << 0;
    // Too many free cells, or free cells too far apart, for one figure.
    QTest::newRow("rows no figure finishes")
        << QStringList{"1100001111", "0111011111", empty, empty, empty,
                       empty,        empty,        empty, empty, empty}
        << 0 << 0;
    // Columns 1 and 2, free in rows 4 and 6 and in row 5, pair; column 9,
    // free in rows 1 to 3, stands alone; the other columns are empty.
    QStringList columns;
    for (int r = 1; r <= 10; ++r) {
        QString row = QStringLiteral("1100000010");
        if (r == 4 || r == 6)
            row[0] = QLatin1Char('0');
        if (r == 5)
            row[1] = QLatin1Char('0');
        if (r <= 3)
            row[8] = QLatin1Char('0');
        columns << row;
    }
    QTest::newRow("columns") << columns << 3 << 1;
    // Three rows, each one short in column 5: each two of them pair.
    QTest::newRow("three rows in one column") << QStringList{full.left(4) + "0" + full.left(5),
                                                             full.left(4) + "0" + full.left(5),
                                                             full.left(4) + "0" + full.left(5),
                                                             empty,
                                                             empty,
                                                             empty,
                                                             empty,
                                                             empty,
                                                             empty,
                                                             empty}
                                              << 3 << 3;
}

// The near-full terms count what their names say, on boards counted by hand.
void TestPlayers::nearFullLinesAndPairs()
{
    QFETCH(QStringList, board);
    QFETCH(int, lines);
    QFETCH(int, pairs);
    const bits::Mask mask = maskOf(board);
    BotWeights none;
    none.freeCell = none.edge = none.isolated = none.square = 0;
    BotWeights counted = none;
    counted.nearFull = 1;
    counted.together = 100;
    QCOMPARE(board_terms(counted, mask) - board_terms(none, mask), lines + 100.0 * pairs);
}

// The search tests only the rows and columns a placement's cells lie in; on
// every board of real play (none holds a full line) that empties exactly the
// lines a test of the whole board finds, for every figure the catalogue has
// and every place it fits.
void TestPlayers::searchSettlesOnlyTheLinesAFigureFills()
{
    CatalogueTables tables;
    const std::array<Figure, kCatalogueSize> &figures = tables.figures;
    BotPlayer bot;
    int compared = 0, cleared = 0;
    play_game(bot, game_seed(5, 0), 400, [&](const Game &game, const Action &) {
        const bits::Mask board = bits::from_board(game.s.poligon);
        for (const Figure &figure : figures)
            for (const Placement &p : tables.of(figure)) {
                if (p.cells & board)
                    continue;
                const bits::Settled whole = bits::settle(board | p.cells);
                const bits::Settled span = bits::settle_span(board | p.cells, p.span);
                QCOMPARE(span.lines, whole.lines);
                QVERIFY(span.board == whole.board);
                ++compared;
                cleared += whole.lines > 0;
            }
    });
    QVERIFY(compared > 100000);
    QVERIFY(cleared > 1000);
}

void TestPlayers::searchScoresAsTheWholeBoardDoes_data()
{
    QTest::addColumn<BotWeights>("weights");
    QTest::newRow("plain") << BotWeights{};
    QTest::newRow("tuned, below level 9") << tuned_weights().low;
    QTest::newRow("tuned, level 9 on") << tuned_weights().high;
    BotWeights lines = tuned_weights().high;
    lines.nearFull = 0;
    QTest::newRow("pairs of lines only") << lines;
    BotWeights filling = tuned_weights().low;
    filling.lineFill = 0.5;
    QTest::newRow("line filling") << filling;
}

// The search scores a placement from the rows, columns and cells around it;
// on the boards of real play that is exactly (not nearly) its points plus
// the terms of the whole board it leaves, for every figure the catalogue has
// and every place it fits, lines emptied or not.
void TestPlayers::searchScoresAsTheWholeBoardDoes()
{
    QFETCH(BotWeights, weights);
    CatalogueTables tables;
    const std::array<Figure, kCatalogueSize> &figures = tables.figures;
    BotPlayer bot;
    int compared = 0, cleared = 0, state = 0;
    play_game(bot, game_seed(6, 0), 1200, [&](const Game &game, const Action &) {
        if (state++ % 4 != 0)
            return;
        const bits::Mask board = bits::from_board(game.s.poligon);
        for (const Figure &figure : figures) {
            const std::vector<Placement> &places = tables.of(figure);
            const std::vector<double> values = placement_values(weights, board, places);
            QCOMPARE(values.size(), places.size());
            for (std::size_t i = 0; i < places.size(); ++i) {
                if (places[i].cells & board) {
                    QVERIFY(values[i] == -std::numeric_limits<double>::infinity());
                    continue;
                }
                const bits::Settled whole = bits::settle(board | places[i].cells);
                const double expected = pointsFor(whole.lines) + board_terms(weights, whole.board);
                // Exactly: QCOMPARE would let rounding pass, and a choice can
                // turn on the last bit.
                QVERIFY2(values[i] == expected, qPrintable(QStringLiteral("%1 against %2")
                                                               .arg(values[i], 0, 'g', 17)
                                                               .arg(expected, 0, 'g', 17)));
                ++compared;
                cleared += whole.lines > 0;
            }
        }
    });
    QVERIFY(compared > 100000);
    QVERIFY(cleared > 1000);
}

void TestPlayers::deadEnds_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("deadEnds"); // free cells with exactly one free neighbour
    const QString full = QStringLiteral("1111111111");
    // Every cell has two free neighbours or more (the corners two).
    QTest::newRow("empty board") << QStringList(10, QStringLiteral("0000000000")) << 0;
    // A cell alone has no free neighbour: not a dead end.
    QStringList lone(10, full);
    lone[4] = QStringLiteral("1111011111");
    QTest::newRow("a cell alone") << lone << 0;
    // A run of three in the top row, against the border: its two ends.
    QStringList run(10, full);
    run[0] = QStringLiteral("0001111111");
    QTest::newRow("a run of three at the top") << run << 2;
    // A plus of five cells: its four arms; the middle has four neighbours.
    QStringList plus(10, full);
    plus[3] = QStringLiteral("1111011111");
    plus[4] = QStringLiteral("1110001111");
    plus[5] = QStringLiteral("1111011111");
    QTest::newRow("a plus") << plus << 4;
    // A 2×2 hole: each cell has two free neighbours.
    QStringList square(10, full);
    square[8] = square[9] = QStringLiteral("0011111111");
    QTest::newRow("a 2x2 hole in a corner") << square << 0;
    // Three free cells in a column along the right border.
    QStringList column(10, full);
    for (int r = 6; r <= 8; ++r)
        column[r] = QStringLiteral("1111111110");
    QTest::newRow("a column of three at the right border") << column << 2;
}

// The dead-end term counts what its name says, on boards counted by hand;
// the board's border closes a cell as an occupied one does.
void TestPlayers::deadEnds()
{
    QFETCH(QStringList, board);
    QFETCH(int, deadEnds);
    const bits::Mask mask = maskOf(board);
    BotWeights none;
    none.freeCell = none.edge = none.isolated = none.square = 0;
    BotWeights counted = none;
    counted.deadEnd = 1;
    QCOMPARE(board_terms(counted, mask) - board_terms(none, mask), double(deadEnds));
}

// A breadth the bot cannot weigh is an error, not quietly the nearest it can.
void TestPlayers::breadthOutsideItsRangeIsRefused()
{
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BotPlayer(BotWeights{}, BotBreadth{9, 4}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BotPlayer(BotWeights{}, BotBreadth{4, 0}));
    BotPlayer widest(BotWeights{}, BotBreadth{BotPlayer::kMaxCandidates, 1});
    Q_UNUSED(widest);
}

QTEST_GUILESS_MAIN(TestPlayers)
#include "tst_players.moc"
