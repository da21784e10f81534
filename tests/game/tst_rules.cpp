// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the game played through a recording view and scripted draws.

#include "gridtext.h"
#include "recordingview.h"
#include "scriptedrandom.h"

#include "data/datafiles.h"
#include "game/catalogue.h"
#include "game/game.h"
#include "game/nullview.h"

#include <QSet>
#include <QtTest>

using namespace tessarin;

namespace {

// Builds ten strings of ten characters, one string per board row. The list counts from 0 while
// poligon counts from 1, so element r stands for board row r + 1: expected[2] in the drop tests is
// row 3.
QStringList emptyRows()
{
    return QStringList(10, QStringLiteral("0000000000"));
}

// Looks a figure up by its nine cells and gives its catalogue number. Numbers run from 1 and the
// array from 0, hence n - 1. A shape that is not listed, such as an empty figure, gives 0, which
// the random games use as their sign of a broken figure. The answer is unambiguous because the
// catalogue test holds the shapes distinct.
int figureNumber(const Figure &grid)
{
    const QString text = figureText(grid);
    for (int n = 1; n <= kCatalogueSize; ++n)
        if (QLatin1String(catalogue()[n - 1].data(), 9) == text)
            return n;
    return 0;
}

// A game as the window sets it up: step 50, the standard board image.
struct Fixture
{
    // view and random have to stand before game: members are built in declaration order, and the
    // constructor of game is handed both. Tests then steer a game by assigning to random and read
    // the effects from the log in view.
    RecordingView view;
    ScriptedRandom random;
    Game game{view, random};
    Fixture()
    {
        // Margins come out as either 0 or this step, which is where the 50s in the margin and drag
        // tables come from.
        game.s.step = 50;
        // The values are top 0, left 8, width 703 and height 513. The drag limits derive from
        // them: for a figure without margins the left edge may run from 8 to 703 - 40 = 663, and
        // the top from 0 to 513 - 5 = 508.
        game.image1 = BoardImage{0, 8, 703, 513};
    }
};

} // namespace

// Qt Test runs the private slots in declaration order. A slot whose name ends in _data fills a
// table, and the slot of the same name without the suffix runs once per table row, reading the
// columns with QFETCH. The names must match exactly for this pairing. Most tests set fields of
// game.s directly, call one method of the game and compare the state or the ordered view log
// afterwards.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void catalogueHasSixtyNineDistinctShapesWithRowOneFilled();
    void catalogueMatchesTheListedEntries();
    void drawRangeFollowsLevel_data();
    void drawRangeFollowsLevel();
    void drawSkipsTheLastTwoNumbers();
    void drawAcceptsFirstValueAfterReset();
    void drawOnlyReturnsNumbersInRange_data();
    void drawOnlyReturnsNumbersInRange();
    void drawLeavesExactlyTheEntryInMas();
    void handOffWithEmptyNextDrawsTwice();
    void handOffMakesNextCurrent();
    void marginsFollowBorderCells_data();
    void marginsFollowBorderCells();
    void bandsHaveFiftyOnePixelPitch_data();
    void bandsHaveFiftyOnePixelPitch();
    void workedDropLandsOnThreeCells();
    void testPointsAtBandEdges_data();
    void testPointsAtBandEdges();
    void refusedDropChangesNothing_data();
    void refusedDropChangesNothing();
    void cellsOtherThanOneCountAsEmpty();
    void figureWithoutCellsIsAcceptedAnywhere();
    void linesScoreAndVanish_data();
    void linesScoreAndVanish();
    void levelFollowsThresholds_data();
    void levelFollowsThresholds();
    void placementAcrossThresholdOrdersEffects();
    void recordOnlyRisesWhenStrictlyGreater();
    void refreshCostsFivePoints_data();
    void refreshCostsFivePoints();
    void eachEventPlaysTheFileOfTheCueTable();
    void newGameKeepsRecordAndPreview();
    void dragBoundsPerMargin_data();
    void dragBoundsPerMargin();
    void dragAxesAreJudgedApart();
    void randomGamesKeepInvariants();
    void previewAgreesWithTheDrop_data();
    void previewAgreesWithTheDrop();
    void previewNamesLinesAndPoints();
};

// Checks the catalogue as a whole: entry length, alphabet, cell counts, filled first row and
// distinct shapes. The other tests lean on these properties, for instance when figureNumber turns
// a shape back into a number.
void TestRules::catalogueHasSixtyNineDistinctShapesWithRowOneFilled()
{
    // Filled cells per figure number, as listed with the catalogue.
    const int cells[kCatalogueSize] = {4, 3, 3, 2, 2, 1, 3, 3, 3, 3, 4, 4, 4, 4, 4, 3, 4, 4,
                                       6, 6, 4, 4, 4, 4, 9, 5, 5, 5, 5, 4, 4, 4, 3, 5, 5, 5,
                                       5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 7, 7, 7, 7, 8, 5, 5, 5,
                                       5, 5, 5, 5, 5, 7, 7, 7, 7, 8, 8, 8, 8, 7, 7};
    // Duplicates collapse in a set, so it reaches the catalogue size only if no shape occurs
    // twice.
    QSet<QString> seen;
    QList<int> emptyFirstColumn;
    for (int n = 1; n <= kCatalogueSize; ++n) {
        const std::string_view f = catalogue()[n - 1];
        // The length is checked first because the lines below index up to f[6] and take nine
        // characters from the data pointer.
        QCOMPARE(f.size(), std::size_t(9));
        QVERIFY2(f.find_first_not_of("01") == std::string_view::npos,
                 qPrintable(QString::number(n)));
        QCOMPARE(int(std::count(f.begin(), f.end(), '1')), cells[n - 1]);
        // A figure with an empty first row would get a top margin of 50 from setMargins, as the
        // "loaded" rows of the margin table show. Catalogue figures therefore have a top margin of
        // 0.
        QVERIFY2(f.substr(0, 3) != "000", qPrintable(QString::number(n)));
        if (f[0] == '0' && f[3] == '0' && f[6] == '0')
            emptyFirstColumn << n;
        seen.insert(QString::fromLatin1(f.data(), 9));
    }
    QCOMPARE(seen.size(), kCatalogueSize);
    // Figures 16 and 33 are the ones that start in column 2, so they are the catalogue entries
    // with a left margin. An entry that moves into or out of this list also changes how far its
    // figure can be dragged to the left.
    QCOMPARE(emptyFirstColumn, (QList<int>{16, 33}));
}

// The catalogue as it is listed: number, rows 1 to 3 (X filled, . empty,
// columns left to right), filled cells. Every cell of every entry is compared.
void TestRules::catalogueMatchesTheListedEntries()
{
    // Written out by hand instead of being generated from the catalogue, so that a wrong cell
    // there cannot hide here. The last column repeats the cell count as a check on the table
    // itself.
    const char *listed = "| 1 | XX. | XX. | ... | 4 |\n"
                         "| 2 | X.. | X.. | X.. | 3 |\n"
                         "| 3 | XXX | ... | ... | 3 |\n"
                         "| 4 | XX. | ... | ... | 2 |\n"
                         "| 5 | X.. | X.. | ... | 2 |\n"
                         "| 6 | X.. | ... | ... | 1 |\n"
                         "| 7 | XX. | X.. | ... | 3 |\n"
                         "| 8 | XX. | .X. | ... | 3 |\n"
                         "| 9 | .X. | XX. | ... | 3 |\n"
                         "| 10 | X.. | XX. | ... | 3 |\n"
                         "| 11 | X.. | X.. | XX. | 4 |\n"
                         "| 12 | XXX | X.. | ... | 4 |\n"
                         "| 13 | XX. | .X. | .X. | 4 |\n"
                         "| 14 | ..X | XXX | ... | 4 |\n"
                         "| 15 | XXX | ..X | ... | 4 |\n"
                         "| 16 | ..X | .XX | ... | 3 |\n"
                         "| 17 | X.. | XXX | ... | 4 |\n"
                         "| 18 | XX. | X.. | X.. | 4 |\n"
                         "| 19 | XX. | XX. | XX. | 6 |\n"
                         "| 20 | XXX | XXX | ... | 6 |\n"
                         "| 21 | .X. | XX. | X.. | 4 |\n"
                         "| 22 | XX. | .XX | ... | 4 |\n"
                         "| 23 | X.. | XX. | .X. | 4 |\n"
                         "| 24 | .XX | XX. | ... | 4 |\n"
                         "| 25 | XXX | XXX | XXX | 9 |\n"
                         "| 26 | X.. | X.. | XXX | 5 |\n"
                         "| 27 | ..X | ..X | XXX | 5 |\n"
                         "| 28 | XXX | X.. | X.. | 5 |\n"
                         "| 29 | XXX | ..X | ..X | 5 |\n"
                         "| 30 | XXX | .X. | ... | 4 |\n"
                         "| 31 | .X. | XXX | ... | 4 |\n"
                         "| 32 | X.. | XX. | X.. | 4 |\n"
                         "| 33 | .X. | .X. | .X. | 3 |\n"
                         "| 34 | XXX | .X. | .X. | 5 |\n"
                         "| 35 | .X. | .X. | XXX | 5 |\n"
                         "| 36 | X.. | XXX | X.. | 5 |\n"
                         "| 37 | ..X | XXX | ..X | 5 |\n"
                         "| 38 | .X. | XXX | .X. | 5 |\n"
                         "| 39 | .XX | .X. | XX. | 5 |\n"
                         "| 40 | X.. | XXX | ..X | 5 |\n"
                         "| 41 | XX. | .X. | .XX | 5 |\n"
                         "| 42 | ..X | XXX | X.. | 5 |\n"
                         "| 43 | XXX | X.X | ... | 5 |\n"
                         "| 44 | X.X | XXX | ... | 5 |\n"
                         "| 45 | XX. | X.. | XX. | 5 |\n"
                         "| 46 | XX. | .X. | XX. | 5 |\n"
                         "| 47 | XXX | X.X | X.X | 7 |\n"
                         "| 48 | X.X | X.X | XXX | 7 |\n"
                         "| 49 | XXX | X.. | XXX | 7 |\n"
                         "| 50 | XXX | ..X | XXX | 7 |\n"
                         "| 51 | XXX | X.X | XXX | 8 |\n"
                         "| 52 | XX. | XX. | X.. | 5 |\n"
                         "| 53 | XX. | XX. | .X. | 5 |\n"
                         "| 54 | XXX | XX. | ... | 5 |\n"
                         "| 55 | XX. | XXX | ... | 5 |\n"
                         "| 56 | .X. | XX. | XX. | 5 |\n"
                         "| 57 | X.. | XX. | XX. | 5 |\n"
                         "| 58 | XXX | .XX | ... | 5 |\n"
                         "| 59 | .XX | XXX | ... | 5 |\n"
                         "| 60 | XX. | XXX | XX. | 7 |\n"
                         "| 61 | .XX | XXX | .XX | 7 |\n"
                         "| 62 | XXX | XXX | .X. | 7 |\n"
                         "| 63 | .X. | XXX | XXX | 7 |\n"
                         "| 64 | XXX | XXX | X.X | 8 |\n"
                         "| 65 | X.X | XXX | XXX | 8 |\n"
                         "| 66 | XXX | XX. | XXX | 8 |\n"
                         "| 67 | XXX | .XX | XXX | 8 |\n"
                         "| 68 | X.X | XXX | X.X | 7 |\n"
                         "| 69 | XXX | .X. | XXX | 7 |\n";
    // The text ends in a newline, which would yield an empty last element; skipping empty parts
    // keeps the row count at the catalogue size.
    const QStringList rows =
        QString::fromLatin1(listed).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), kCatalogueSize);
    for (int i = 0; i < rows.size(); ++i) {
        // Each row begins and ends with a bar. With the empty outer parts skipped, five columns
        // remain: the number at index 0, figure rows 1 to 3 at the same indexes, and the cell
        // count at 4.
        const QStringList cols = rows[i].split(QLatin1Char('|'), Qt::SkipEmptyParts);
        QCOMPARE(cols.size(), 5);
        const int number = cols[0].trimmed().toInt();
        QCOMPARE(number, i + 1);
        const std::string_view entry = catalogue()[number - 1];
        int filled = 0;
        for (int a = 1; a <= 3; ++a) {
            const QString row = cols[a].trimmed();
            QCOMPARE(row.size(), 3);
            for (int b = 1; b <= 3; ++b) {
                const char want = row[b - 1] == QLatin1Char('X') ? '1' : '0';
                // Without this check a mistyped character in the table would pass silently as an
                // empty cell.
                QVERIFY(row[b - 1] == QLatin1Char('X') || row[b - 1] == QLatin1Char('.'));
                filled += want == '1';
                // An entry holds its cells row by row: row 2, column 3 is at (2 - 1) * 3 + (3 - 1)
                // = 5.
                QVERIFY2(
                    entry[std::size_t((a - 1) * 3 + (b - 1))] == want,
                    qPrintable(
                        QStringLiteral("figure %1, row %2, column %3").arg(number).arg(a).arg(b)));
            }
        }
        QCOMPARE(filled, cols[4].trimmed().toInt());

        // And as the generator hands it over, in mas.
        Fixture f;
        // Level 12 opens the full range of 69, so any listed number can be drawn.
        f.game.s.level = 12;
        // -1 equals no figure number, so neither of the last two draws can cause a refusal and a
        // single scripted value is enough.
        f.game.s.fg1 = f.game.s.fg2 = -1;
        // The generator delivers values from 0 and vmasfig adds 1: raw 24 gives figure 25.
        f.random.script = {number - 1};
        f.game.vmasfig();
        QCOMPARE(f.game.s.fg2, number);
        QCOMPARE(figureText(f.game.s.mas), QString::fromLatin1(entry.data(), 9));
    }
}

// Lists how many catalogue numbers are open at each level from 0 to 12. Below or above that span
// the range is the whole catalogue, so level -1 yields 69 and not the 5 of level 0.
void TestRules::drawRangeFollowsLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("range");
    const int ranges[] = {5, 10, 18, 24, 29, 33, 37, 42, 46, 50, 59, 63, 69};
    for (int level = 0; level <= 12; ++level)
        QTest::addRow("level %d", level) << level << ranges[level];
    QTest::newRow("level -1") << -1 << 69;
    QTest::newRow("level 13") << 13 << 69;
    QTest::newRow("level 100") << 100 << 69;
    QTest::newRow("level min") << int(INT32_MIN) << 69;
}

// Checks the range twice, once from draw_range itself and once through a real draw, so that
// vmasfig cannot drift away from the table.
void TestRules::drawRangeFollowsLevel()
{
    QFETCH(int, level);
    QFETCH(int, range);
    QCOMPARE(draw_range(level), range);

    // The draw passes exactly that range to the generator: the highest raw
    // value gives the last number of the range.
    Fixture f;
    f.game.s.level = level;
    f.game.s.fg1 = f.game.s.fg2 = -1;
    // At level 0 the range is 5, so the raw value is 4 and the figure must be number 5.
    f.random.script = {range - 1};
    f.game.vmasfig();
    QCOMPARE(f.game.s.fg2, range);
}

// A draw that repeats fg1 or fg2 is thrown away and made again. Once a number is accepted the pair
// shifts: the old fg2 moves to fg1 and the new number goes to fg2, here from (3, 5) to (5, 1).
void TestRules::drawSkipsTheLastTwoNumbers()
{
    Fixture f;
    f.game.s.level = 0;
    f.game.s.fg1 = 3;
    f.game.s.fg2 = 5;
    f.random.script = {2, 4, 0}; // numbers 3, 5, 1
    f.game.vmasfig();
    // Two refused values and one accepted one.
    QCOMPARE(f.random.draws, 3);
    QCOMPARE(f.random.reseeds, 1); // once per call, not per redraw
    QCOMPARE(f.game.s.fg1, 5);
    QCOMPARE(f.game.s.fg2, 1);
    // The cells of figure 1, the accepted number, so nothing of the refused figures 3 and 5 is
    // left in mas.
    QCOMPARE(figureText(f.game.s.mas), QStringLiteral("110110000"));
}

// The reset value -1 excludes nothing, so even the lowest raw value is accepted at once. It also
// shifts like an ordinary number: after the first draw fg1 holds -1.
void TestRules::drawAcceptsFirstValueAfterReset()
{
    Fixture f;
    f.game.s.fg1 = f.game.s.fg2 = -1;
    f.random.script = {0};
    f.game.vmasfig();
    QCOMPARE(f.random.draws, 1);
    QCOMPARE(f.game.s.fg1, -1);
    QCOMPARE(f.game.s.fg2, 1);
}

// Gives the exact set of numbers that may appear. With 2 and 4 as the last two draws at level 0,
// the range 1 to 5 shrinks to 1, 3 and 5. An fg1 and fg2 of 0 exclude nothing, just like -1,
// because numbering starts at 1.
void TestRules::drawOnlyReturnsNumbersInRange_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("fg1");
    QTest::addColumn<int>("fg2");
    QTest::addColumn<QList<int>>("possible");
    QTest::newRow("level 0, none excluded") << 0 << -1 << -1 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("level 0, two excluded") << 0 << 2 << 4 << QList<int>{1, 3, 5};
    QList<int> all;
    for (int n = 1; n <= 69; ++n)
        all << n;
    QTest::newRow("level 12") << 12 << 0 << 0 << all;
    QTest::newRow("level -1") << -1 << 0 << 0 << all;
}

// Checks in both directions: no number outside the set may come, and each number in it must come
// at least once.
void TestRules::drawOnlyReturnsNumbersInRange()
{
    QFETCH(int, level);
    QFETCH(int, fg1);
    QFETCH(int, fg2);
    QFETCH(QList<int>, possible);

    // The production generator, reseeded from the clock at every draw.
    RecordingView view;
    ClockRandom random;
    Game game(view, random);
    QSet<int> seen;
    // With 69 numbers, 4000 draws leave about 58 per number on average. A much smaller count would
    // let the size comparison at the end fail by chance.
    for (int i = 0; i < 4000; ++i) {
        game.s.level = level;
        // Set again in every round, because vmasfig shifts the pair; otherwise the excluded
        // numbers would change from draw to draw.
        game.s.fg1 = fg1;
        game.s.fg2 = fg2;
        game.vmasfig();
        QVERIFY2(possible.contains(game.s.fg2), qPrintable(QString::number(game.s.fg2)));
        // The previous fg2 must have moved to fg1, whatever number was drawn.
        QCOMPARE(game.s.fg1, fg2);
        seen.insert(game.s.fg2);
    }
    QCOMPARE(seen.size(), possible.size());
}

// The draw has to write the empty cells as well as the filled ones.
void TestRules::drawLeavesExactlyTheEntryInMas()
{
    Fixture f;
    // 7 occurs in no catalogue entry, so a cell that the draw left alone can be told from one it
    // set. Figure 6 is a good probe, as eight of its nine cells are empty.
    for (int a = 0; a <= 3; ++a)
        for (int b = 0; b <= 3; ++b)
            f.game.s.mas[a][b] = 7;
    f.game.s.level = 1;
    f.random.script = {5}; // number 6
    f.game.vmasfig();
    QCOMPARE(figureText(f.game.s.mas), QStringLiteral("100000000"));
    // The second draw goes the other way, from a nearly empty figure to one with nine cells, over
    // what the first draw left in mas.
    f.random.script = {24}; // number 25
    f.game.s.level = 12;
    f.game.vmasfig();
    QCOMPARE(figureText(f.game.s.mas), QStringLiteral("111111111"));
}

// A new fixture has no next figure, so create_fig has to draw both. The first number ends up in
// fig2 and the second in fig, and the old current figure is dropped. The second draw obeys the
// rule against repeats too.
void TestRules::handOffWithEmptyNextDrawsTwice()
{
    Fixture f;
    setFigure(f.game.s.fig, "111111111");
    f.random.script = {0, 0, 2}; // 1 for fig2; 1 again is refused, then 3 for fig
    f.game.create_fig();
    QCOMPARE(figureNumber(f.game.s.fig2), 1);
    QCOMPARE(figureNumber(f.game.s.fig), 3);
    // The hand-off puts the figure back in the tray at top 0, left 558, before the preview and the
    // current figure are drawn.
    QCOMPARE(f.view.log, (QStringList{"top 0", "left 558", "malpredfig", "draw_fig"}));
}

// The ordinary case: fig2 becomes the current figure, and one new figure is drawn for fig2.
void TestRules::handOffMakesNextCurrent()
{
    Fixture f;
    setFigure(f.game.s.fig, "100000000");
    setFigure(f.game.s.fig2, "100100100");
    f.game.s.fg1 = 6;
    f.game.s.fg2 = 2;
    // A stale value that has to be overwritten, which shows that the hand-off works out the
    // margins again.
    f.game.s.topline = 99;
    // Level 1 opens ten numbers. At level 0 the range would end at 5, and figure 6 could not come
    // up to be refused.
    f.game.s.level = 1;
    f.random.script = {1, 5, 2}; // 2 and 6 are the last two draws: 3 comes
    f.game.create_fig();
    QCOMPARE(figureText(f.game.s.fig), QStringLiteral("100100100"));
    QCOMPARE(figureNumber(f.game.s.fig2), 3);
    QCOMPARE(f.game.s.topline, 0);
    // The new current figure is a column of three: its filled third row gives the bottom margin of
    // 50, and its empty third column the right margin of 50.
    QCOMPARE(f.game.s.botline, 50);
    QCOMPARE(f.game.s.lefline, 0);
    QCOMPARE(f.game.s.rigline, 50);
    QCOMPARE(f.view.log, (QStringList{"top 0", "left 558", "malpredfig", "draw_fig"}));
}

// The bottom margin works the other way round from the rest. Top, left and right are 50 when the
// border row or column on that side is empty, but bottom is 50 when row 3 holds a cell. The single
// cell thus gets bottom 0 and right 50, and the full square gets bottom 50 and right 0.
void TestRules::marginsFollowBorderCells_data()
{
    QTest::addColumn<QString>("fig");
    QTest::addColumn<QList<int>>("margins"); // top, bottom, left, right
    QTest::newRow("6: one cell") << "100000000" << QList<int>{0, 0, 0, 50};
    QTest::newRow("2: column 1") << "100100100" << QList<int>{0, 50, 0, 50};
    QTest::newRow("3: row 1") << "111000000" << QList<int>{0, 0, 0, 0};
    QTest::newRow("25: all nine") << "111111111" << QList<int>{0, 50, 0, 0};
    QTest::newRow("16: right corner") << "001011000" << QList<int>{0, 0, 50, 0};
    QTest::newRow("33: column 2") << "010010010" << QList<int>{0, 50, 50, 50};
    // No catalogue figure has an empty first row, so the top margin of 50 arises only with figures
    // that come from elsewhere.
    QTest::newRow("loaded: empty row 1") << "000010000" << QList<int>{50, 0, 50, 50};
    QTest::newRow("loaded: empty") << "000000000" << QList<int>{50, 0, 50, 50};
}

// setMargins reads the current figure and the step and writes the four line fields. It must run
// after a change to fig and before a drag, since the drag limits use its results.
void TestRules::marginsFollowBorderCells()
{
    QFETCH(QString, fig);
    QFETCH(QList<int>, margins);
    Fixture f;
    setFigure(f.game.s.fig, qPrintable(fig));
    f.game.setMargins();
    const GameState &s = f.game.s;
    QCOMPARE((QList<int>{s.topline, s.botline, s.lefline, s.rigline}), margins);
}

// A band is 49 pixels wide and starts 51 pixels after the one before it, which leaves two pixels
// in between that belong to no band. Band 2 covers 52 to 100 and band 3 starts at 103, so 101 and
// 102 give 0. Band 10 ends at 460 + 48 = 508.
void TestRules::bandsHaveFiftyOnePixelPitch_data()
{
    QTest::addColumn<int>("coordinate");
    QTest::addColumn<int>("band");
    const int firsts[] = {1, 52, 103, 154, 205, 256, 307, 358, 409, 460};
    for (int k = 0; k < 10; ++k) {
        QTest::addRow("band %d first", k + 1) << firsts[k] << k + 1;
        QTest::addRow("band %d last", k + 1) << firsts[k] + 48 << k + 1;
        // The pixel just before a band must give 0 and not the number of the band before it: 51
        // lies between 49, the end of band 1, and 52.
        QTest::addRow("before band %d", k + 1) << firsts[k] - 1 << 0;
    }
    QTest::newRow("51") << 51 << 0;
    QTest::newRow("102") << 102 << 0;
    QTest::newRow("509") << 509 << 0;
    QTest::newRow("negative") << -30 << 0;
}

void TestRules::bandsHaveFiftyOnePixelPitch()
{
    QFETCH(int, coordinate);
    QFETCH(int, band);
    // The result counts from 1 and doubles as a row or column of poligon; 0 means that the point
    // hits no band.
    QCOMPARE(bandOf(coordinate, 50), band);
}

// Follows one drop from the pixels to the board. The first test point lies 25 pixels in from the
// corner, so rows are tested at 130 and 182, which are bands 3 and 4, and columns at 185 and 237,
// which are bands 4 and 5. The three filled cells land on (3,4), (3,5) and (4,4).
void TestRules::workedDropLandsOnThreeCells()
{
    Fixture f;
    setFigure(f.game.s.fig, "110100000");
    setFigure(f.game.s.fig2, "100000000");
    f.game.s.fg1 = f.game.s.fg2 = -1;
    f.random.script = {1};

    // The trial must leave the board alone: the same drop is then made for real at the same
    // position and has to succeed.
    const PlacementTest t = f.game.testPlacement(105, 160);
    QVERIFY(t.fits);
    // colpos counts the cells that found a place and is also the last index used in apos and bpos,
    // which are filled from 1.
    QCOMPARE(t.colpos, 3);

    f.game.check_fig(105, 160);
    QStringList expected = emptyRows();
    expected[2] = QStringLiteral("0001100000");
    expected[3] = QStringLiteral("0001000000");
    QCOMPARE(boardRows(f.game.s.poligon), expected);
    QCOMPARE(f.game.s.score, 1);
    QCOMPARE(figureText(f.game.s.fig), QStringLiteral("100000000"));
    // The order is part of the contract: the cue and the labels come first, then the board, then
    // the hand-off to the next figure. The level label is written even though the level did not
    // change.
    QCOMPARE(f.view.log,
             (QStringList{"cue Placement", "score 1", "level 0", "record 1", "draw_poligon",
                          "top 0", "left 558", "malpredfig", "draw_fig"}));
}

// Test points 52 pixels apart and bands at a pitch of 51: where a row of three
// cells lands, and where it is refused, at the edges of the bands. Figure 3
// (a row of three) moved along the top row, figure 2 (a column of three) down
// the first column.
void TestRules::testPointsAtBandEdges_data()
{
    // Since the points are 52 apart and the bands 51, each further cell sits one pixel deeper in
    // its band, and a row of three has 49 - 2 = 47 accepted positions in place of 49. At left 22
    // the points are 47, 99 and 151, the last being the end of band 3; at 23 the third point is
    // 152 and misses.
    QTest::addColumn<QString>("fig");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<QStringList>("board"); // empty: refused

    QStringList columns13 = emptyRows();
    columns13[0] = QStringLiteral("1110000000");
    QStringList columns79 = emptyRows();
    columns79[0] = QStringLiteral("0000001110");
    QStringList columns810 = emptyRows();
    columns810[0] = QStringLiteral("0000000111");
    QTest::newRow("row, left -25") << "111000000" << 0 << -25 << QStringList();
    QTest::newRow("row, left -24") << "111000000" << 0 << -24 << columns13;
    QTest::newRow("row, left 22") << "111000000" << 0 << 22 << columns13;
    QTest::newRow("row, left 23") << "111000000" << 0 << 23 << QStringList();
    QTest::newRow("row, left 24") << "111000000" << 0 << 24 << QStringList();
    QTest::newRow("row, left 281") << "111000000" << 0 << 281 << QStringList();
    // Left 282 gives the points 307, 359 and 411, in bands 7 to 9. One pixel less puts the first
    // point on 306, between bands 6 and 7.
    QTest::newRow("row, left 282") << "111000000" << 0 << 282 << columns79;
    // Left 379 is the furthest position to the right: 404, 456 and 508 end on the last pixel of
    // band 10.
    QTest::newRow("row, left 379") << "111000000" << 0 << 379 << columns810;
    QTest::newRow("row, left 380") << "111000000" << 0 << 380 << QStringList();

    QStringList rows13 = emptyRows();
    rows13[0] = rows13[1] = rows13[2] = QStringLiteral("1000000000");
    QStringList rows79 = emptyRows();
    rows79[6] = rows79[7] = rows79[8] = QStringLiteral("1000000000");
    QStringList rows810 = emptyRows();
    rows810[7] = rows810[8] = rows810[9] = QStringLiteral("1000000000");
    // The column figure repeats the same numbers downwards, which shows that both axes follow one
    // rule.
    QTest::newRow("column, top -25") << "100100100" << -25 << 0 << QStringList();
    QTest::newRow("column, top -24") << "100100100" << -24 << 0 << rows13;
    QTest::newRow("column, top 22") << "100100100" << 22 << 0 << rows13;
    QTest::newRow("column, top 23") << "100100100" << 23 << 0 << QStringList();
    QTest::newRow("column, top 24") << "100100100" << 24 << 0 << QStringList();
    QTest::newRow("column, top 281") << "100100100" << 281 << 0 << QStringList();
    QTest::newRow("column, top 282") << "100100100" << 282 << 0 << rows79;
    QTest::newRow("column, top 379") << "100100100" << 379 << 0 << rows810;
    QTest::newRow("column, top 380") << "100100100" << 380 << 0 << QStringList();
}

void TestRules::testPointsAtBandEdges()
{
    QFETCH(QString, fig);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(QStringList, board);
    Fixture f;
    setFigure(f.game.s.fig, qPrintable(fig));
    setFigure(f.game.s.fig2, "100000000");
    f.game.s.fg1 = f.game.s.fg2 = -1;
    // An accepted drop hands over to the next figure and uses this draw; a refused one leaves it
    // unused.
    f.random.script = {0};

    f.game.check_fig(top, left);
    if (board.isEmpty()) {
        QCOMPARE(boardRows(f.game.s.poligon), emptyRows());
        QCOMPARE(f.game.s.score, 0);
        // A refusal shows in the log as nothing more than the figure going back to the tray: no
        // cue, no labels and no redrawing.
        QCOMPARE(f.view.log, (QStringList{"top 0", "left 558"}));
    } else {
        QCOMPARE(boardRows(f.game.s.poligon), board);
        QCOMPARE(f.game.s.score, 1);
    }
}

// Collects the separate reasons for a refusal. At top 25 the first row is tested at 50, between
// bands 1 and 2. At left 406 the points are 431, 483 and 535, and the third lies beyond 508. The
// tray position itself, left 558, fails in the same way, so letting go of a figure there costs
// nothing.
void TestRules::refusedDropChangesNothing_data()
{
    QTest::addColumn<QString>("fig");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<QStringList>("board");

    QStringList occupied = emptyRows();
    occupied[3] = QStringLiteral("0001000000"); // (4,4)
    QTest::newRow("test point on a band edge") << "110100000" << 25 << 160 << emptyRows();
    // The first two cells of this figure would fit, which makes it the case that catches a drop
    // being written before its last cell has been tested.
    QTest::newRow("last cell over an occupied cell") << "110100000" << 105 << 160 << occupied;
    QTest::newRow("one cell past the last band") << "111000000" << 0 << 406 << emptyRows();
    QTest::newRow("released in the tray") << "100000000" << 0 << 558 << emptyRows();
    QTest::newRow("negative test point") << "100000000" << -50 << 8 << emptyRows();
}

// A drop is accepted as a whole or not at all. The board, figure, score and generator must be just
// as before, so the same figure can be tried again.
void TestRules::refusedDropChangesNothing()
{
    QFETCH(QString, fig);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(QStringList, board);
    Fixture f;
    setFigure(f.game.s.fig, qPrintable(fig));
    setFigure(f.game.s.fig2, "111000000");
    setBoard(f.game.s.poligon, board);
    // A score other than 0 shows that a refusal neither adds points nor resets them.
    f.game.s.score = 7;

    QVERIFY(!f.game.testPlacement(top, left).fits);
    f.game.check_fig(top, left);
    QCOMPARE(boardRows(f.game.s.poligon), board);
    QCOMPARE(figureText(f.game.s.fig), fig);
    QCOMPARE(f.game.s.score, 7);
    // Drawing here would change the preview and use up a number although no turn was played.
    QCOMPARE(f.random.draws, 0);
    QCOMPARE(f.view.log, (QStringList{"top 0", "left 558"}));
}

// The test for a filled cell is "equals 1", in the figure as well as on the board. Other values
// can come from an edited file.
void TestRules::cellsOtherThanOneCountAsEmpty()
{
    Fixture f;
    setFigure(f.game.s.fig, "120000000"); // the 2 is no cell of the figure
    setFigure(f.game.s.fig2, "100000000");
    f.game.s.poligon[1][1] = 5; // not 1: free, and overwritten
    f.game.s.poligon[1][2] = 1; // under the 2: does not matter
    f.game.check_fig(0, 0);
    // The accepted cell replaces the 5 with a 1 and does not add to it.
    QCOMPARE(f.game.s.poligon[1][1], 1);
    QCOMPARE(f.game.s.score, 1);
}

// Each filled cell must pass the placement test, so a figure that has none passes it at any
// position. The drop still counts as a turn, with the cue, the redrawn board and the next figure.
void TestRules::figureWithoutCellsIsAcceptedAnywhere()
{
    Fixture f;
    setFigure(f.game.s.fig2, "100000000");
    f.game.check_fig(-5000, 9000);
    QCOMPARE(boardRows(f.game.s.poligon), emptyRows());
    QCOMPARE(f.view.log.first(), QStringLiteral("cue Placement"));
    QVERIFY(f.view.log.contains(QStringLiteral("draw_poligon")));
    QCOMPARE(f.view.log.last(), QStringLiteral("draw_fig"));
}

// Gives the points by number of lines: 1 for none, 2 for one, and 5 for each line from two
// upwards, so two lines give 10, three give 15 and six give 30. Rows and columns count alike.
void TestRules::linesScoreAndVanish_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("cue");
    QTest::addColumn<QStringList>("after");

    QStringList b = emptyRows();
    b[4] = QStringLiteral("0110000000");
    QTest::newRow("no line") << b << 1 << "Placement" << b;

    b = emptyRows();
    b[9] = QStringLiteral("1111111111");
    b[8] = QStringLiteral("1000000000");
    QStringList a = emptyRows();
    a[8] = QStringLiteral("1000000000");
    QTest::newRow("one row") << b << 2 << "SingleLine" << a;

    // Row 1 and column 1 cross at (1,1): both count, the crossing empties too.
    b = emptyRows();
    b[0] = QStringLiteral("1111111111");
    for (int r = 1; r < 9; ++r)
        b[r] = QStringLiteral("1000000010");
    // The missing cell in column 9 keeps that column at nine, so exactly two lines are full. The
    // cells of column 9 in rows 2 to 9 must survive.
    b[9] = QStringLiteral("1000000000");
    QTest::newRow("row and column") << b << 10 << "MultiLine" << [] {
        QStringList x = emptyRows();
        for (int r = 1; r < 9; ++r)
            x[r] = QStringLiteral("0000000010");
        return x;
    }();

    b = emptyRows();
    b[0] = b[1] = b[2] = QStringLiteral("1111111111");
    QTest::newRow("three rows") << b << 15 << "MultiLine" << emptyRows();

    b = emptyRows();
    for (int r = 0; r < 10; ++r)
        b[r] = QStringLiteral("1110000000");
    b[0] = b[1] = b[2] = QStringLiteral("1111111111");
    // The nine crossing cells belong to two lines each, but points go by lines: (3 + 3) * 5 = 30.
    QTest::newRow("three rows and three columns") << b << 30 << "MultiLine" << emptyRows();

    // Only a hand-edited file can hold this: every full line is still counted
    // and emptied.
    b = QStringList(10, QStringLiteral("1111111111"));
    // Ten rows and ten columns are full at once: 20 * 5 = 100. The lines must therefore be counted
    // before any of them is emptied, or the columns would no longer be full.
    QTest::newRow("full board from a file") << b << 100 << "MultiLine" << emptyRows();

    // Hand-edited rows: a line is full when its cells add up to ten.
    b = emptyRows();
    b[4] = QStringLiteral("9100000000");
    // The sum is compared with ten exactly. 9 + 1 counts as a full line although eight cells are
    // empty, while the next row, with ten filled cells that add up to 11, does not.
    QTest::newRow("edited row adding up to ten") << b << 2 << "SingleLine" << emptyRows();
    b = emptyRows();
    b[4] = QStringLiteral("1111111112");
    QTest::newRow("edited row adding up to eleven") << b << 1 << "Placement" << b;
    b = emptyRows();
    b[0] = QStringLiteral("0000000900");
    b[1] = QStringLiteral("0000000100");
    QTest::newRow("edited column adding up to ten") << b << 2 << "SingleLine" << emptyRows();
}

// fulline is called on a prepared board without a drop, so the points come from the lines alone.
void TestRules::linesScoreAndVanish()
{
    QFETCH(QStringList, board);
    QFETCH(int, points);
    QFETCH(QString, cue);
    QFETCH(QStringList, after);
    Fixture f;
    setBoard(f.game.s.poligon, board);
    f.game.s.score = 1000;
    // Level 3 fits a score of 1000, and even the 100 points of the full board stay below 1500. No
    // level cue can mix with the line cue.
    f.game.s.level = 3;
    f.game.fulline();
    QCOMPARE(f.game.s.score, 1000 + points);
    QCOMPARE(f.view.cues(), QStringList{QStringLiteral("cue ") + cue});
    QCOMPARE(boardRows(f.game.s.poligon), after);
}

// Reaching a threshold is enough for the next level: 299 is still level 1 and 300 is level 2.
// Scores below 100, negative ones included, give 0, and there is no level above 12.
void TestRules::levelFollowsThresholds_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("level");
    QTest::newRow("min") << int(INT32_MIN) << 0;
    QTest::newRow("-5") << -5 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("99") << 99 << 0;
    QTest::newRow("100") << 100 << 1;
    const int thresholds[] = {100,  300,   1000,  1500,  3000,  5000,
                              7000, 10000, 12000, 15000, 20000, 30000};
    for (int i = 0; i < 12; ++i) {
        // Entry i is the score at which level i + 1 begins, so one point less still belongs to
        // level i.
        QTest::addRow("%d - 1", thresholds[i]) << thresholds[i] - 1 << i;
        QTest::addRow("%d", thresholds[i]) << thresholds[i] << i + 1;
    }
    QTest::newRow("max") << int(INT32_MAX) << 12;
}

void TestRules::levelFollowsThresholds()
{
    QFETCH(int, score);
    QFETCH(int, level);
    QCOMPARE(level_for_score(score), level);
}

// Fixes the order in which fulline reports a placement that also raises the level.
void TestRules::placementAcrossThresholdOrdersEffects()
{
    // 95 + 10 for a row and a column: the multi-line cue, then the level-up
    // cue; the level label comes before the record label.
    Fixture f;
    f.game.s.score = 95;
    f.game.s.maxscore = 200;
    QStringList b = emptyRows();
    b[0] = QStringLiteral("1111111111");
    for (int r = 1; r < 10; ++r)
        b[r] = QStringLiteral("1000000000");
    // The row and the column share the cell (1,1), so 19 cells make two full lines.
    setBoard(f.game.s.poligon, b);
    f.game.fulline();
    QCOMPARE(f.view.log,
             (QStringList{"cue MultiLine", "score 105", "level 1", "cue LevelUp", "record 200"}));
    QCOMPARE(f.game.s.level, 1);

    // A jump over several levels gives one cue.
    Fixture g;
    g.game.s.score = 29999;
    g.game.s.level = 0;
    g.game.fulline();
    // The level is worked out from the score in one step and not counted up, so passing twelve
    // thresholds raises a single level-up cue.
    QCOMPARE(g.view.cues(), (QStringList{"cue Placement", "cue LevelUp"}));
    QCOMPARE(g.game.s.level, 12);
}

// Each call of fulline on an empty board adds one point, which walks the score from 9 through 10
// to 11 past a record of 10.
void TestRules::recordOnlyRisesWhenStrictlyGreater()
{
    Fixture f;
    f.game.s.score = 9;
    f.game.s.maxscore = 10;
    f.game.fulline(); // 10: equal, unchanged, label written all the same
    QCOMPARE(f.game.s.maxscore, 10);
    QCOMPARE(f.view.log.filter("record"), QStringList{"record 10"});
    f.game.fulline(); // 11
    QCOMPARE(f.game.s.maxscore, 11);
    QCOMPARE(f.view.log.filter("record"), (QStringList{"record 10", "record 11"}));
}

// Covers the two outcomes of a refresh. A score of exactly 0 still goes on; only a score below 0
// is a loss. Along with the log lines themselves, their order is compared.
void TestRules::refreshCostsFivePoints_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("5 to 0") << 5 << 0
                            << QStringList{"score 0",  "top 0",       "left 558", "malpredfig",
                                           "draw_fig", "cue Refresh", "level 0"};
    // The level falls back when the score drops below a threshold: 95 is under 100, so level 1
    // becomes 0. The new figure is handed over before that, which means it is still drawn with the
    // range of the old level.
    QTest::newRow("100 to 95, level down")
        << 100 << 1 << QStringList{"score 95", "top 0",       "left 558", "malpredfig",
                                   "draw_fig", "cue Refresh", "level 0",  "cue LevelDown"};
    // A lost game writes neither the score nor the level label and hands over no figure, although
    // the score field itself goes to -1.
    QTest::newRow("4 to -1, lost") << 4 << 0 << QStringList{"loss", "cue Loss", "button1 on"};
}

void TestRules::refreshCostsFivePoints()
{
    QFETCH(int, score);
    QFETCH(int, level);
    QFETCH(QStringList, log);
    Fixture f;
    f.game.s.score = score;
    f.game.s.maxscore = 500;
    f.game.s.level = level;
    setFigure(f.game.s.fig, "111111111");
    setFigure(f.game.s.fig2, "100000000");
    // A patterned board that is neither empty nor full, so a refresh that cleared or shifted cells
    // would show.
    setBoard(f.game.s.poligon, QStringList(10, QStringLiteral("1010101010")));
    f.game.Image3Click();
    QCOMPARE(f.view.log, log);
    QCOMPARE(f.game.s.score, score - 5);
    // A refresh lowers the score but leaves the record alone.
    QCOMPARE(f.game.s.maxscore, 500);
    QCOMPARE(boardRows(f.game.s.poligon), QStringList(10, QStringLiteral("1010101010")));
    // This is the same condition by which the game tells a loss from a paid refresh.
    if (score - 5 < 0) {
        // Lost: figures and level stay as they were.
        QCOMPARE(figureText(f.game.s.fig), QStringLiteral("111111111"));
        QCOMPARE(f.game.s.level, level);
    } else {
        QCOMPARE(figureText(f.game.s.fig), QStringLiteral("100000000"));
    }
}

// The cue table as it is listed: cue, file, when it is played. Each event is
// brought about in a game, and the file of the last cue it raised must be the
// one listed.
void TestRules::eachEventPlaysTheFileOfTheCueTable()
{
    const char *listed =
        "| placement cue | \"mms\\PenClicking.wav\" | a placement completes no line |\n"
        "| single-line cue | \"mms\\WoodPlankFlicks.wav\" | a placement completes exactly one "
        "row or column |\n"
        "| multi-line cue | \"mms\\CartoonBoing.wav\" | a placement completes two or more "
        "lines, rows and columns counted together |\n"
        "| level-up cue | \"mms\\LevelUp.wav\" | the level worked out from the score is higher "
        "than before |\n"
        "| level-down cue | \"mms\\LevelDown.wav\" | the level worked out from the score is "
        "lower than before |\n"
        "| refresh cue | \"mms\\Pop.wav\" | a refresh leaves the score at 0 or above |\n"
        "| loss cue | \"mms\\TympaniBing.wav\" | a refresh takes the score below 0 |\n";

    // The last cue name each event raises.
    const auto lastCue = [](const char *event) {
        Fixture f;
        const QString e = QString::fromLatin1(event);
        QStringList b = emptyRows();
        if (e == QLatin1String("placement cue")) {
            f.game.fulline();
        } else if (e == QLatin1String("single-line cue")) {
            b[9] = QStringLiteral("1111111111");
            setBoard(f.game.s.poligon, b);
            f.game.fulline();
        } else if (e == QLatin1String("multi-line cue")) {
            b[0] = QStringLiteral("1111111111");
            for (int r = 1; r < 10; ++r)
                b[r] = QStringLiteral("1000000000");
            setBoard(f.game.s.poligon, b);
            f.game.fulline();
        } else if (e == QLatin1String("level-up cue")) {
            // Placement sounds first and LevelUp after it, which is why the last cue is the one to
            // look at.
            f.game.s.score = 99; // one point more reaches level 1
            f.game.fulline();
        } else {
            // The refresh costs 5, which gives the three outcomes: 100 falls to 95 and loses level
            // 1, 50 falls to 45 within level 0, and 3 falls to -2 and is lost.
            f.game.s.score = e == QLatin1String("level-down cue") ? 100
                             : e == QLatin1String("refresh cue")  ? 50
                                                                  : 3;
            // The level has to agree with the score beforehand, or the refresh would see a change
            // of level that the event did not cause.
            f.game.s.level = level_for_score(f.game.s.score);
            setFigure(f.game.s.fig, "111111111");
            setFigure(f.game.s.fig2, "100000000");
            f.game.Image3Click();
        }
        const QStringList cues = f.view.cues();
        // Cuts off the four characters of "cue " that the recording view puts before the name.
        return cues.isEmpty() ? QString() : cues.last().mid(4);
    };

    int rows = 0;
    for (const QString &line : QString::fromLatin1(listed).split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(QLatin1Char('|'));
        // Empty parts are kept here, so the bars at both ends give an empty first and last element
        // and the three columns sit at 1 to 3.
        QCOMPARE(cells.size(), 5);
        const QString event = cells[1].trimmed();
        QString file = cells[2].trimmed();
        // The listed names are in quotes and use backslashes, while cue_file gives forward
        // slashes: "mms\Pop.wav" becomes mms/Pop.wav.
        file = file.mid(1, file.size() - 2).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const std::optional<Cue> cue = cueByName(lastCue(event.toLatin1().constData()));
        QVERIFY2(cue, qPrintable(event));
        QCOMPARE(QString::fromLatin1(cue_file(*cue)), file);
        ++rows;
    }
    // Guards against a table that was split wrongly and would let the loop pass without checking
    // anything.
    QCOMPARE(rows, 7);
}

// A new game clears the score, level and board but keeps the record. The previewed figure is kept
// as well and becomes the current one, so one draw is enough.
void TestRules::newGameKeepsRecordAndPreview()
{
    Fixture f;
    f.game.s.score = 12345;
    f.game.s.maxscore = 20000;
    f.game.s.level = 9;
    setBoard(f.game.s.poligon, QStringList(10, QStringLiteral("0101010101")));
    setFigure(f.game.s.fig, "111111111");
    setFigure(f.game.s.fig2, "010010010");
    f.game.s.fg1 = 1;
    f.game.s.fg2 = 2;
    f.random.script = {0}; // 1 again: fg1, fg2 were reset, so it may come
    f.game.newgame();
    QCOMPARE(f.game.s.score, 0);
    QCOMPARE(f.game.s.level, 0);
    QCOMPARE(f.game.s.maxscore, 20000);
    QCOMPARE(boardRows(f.game.s.poligon), emptyRows());
    QCOMPARE(figureText(f.game.s.fig), QStringLiteral("010010010"));
    QCOMPARE(figureNumber(f.game.s.fig2), 1);
    QCOMPARE(f.random.draws, 1);
    // The labels and the empty board come before the hand-off, whose four log lines are the same
    // as in the create_fig tests.
    QCOMPARE(f.view.log, (QStringList{"rest", "button1 off", "level 0", "score 0", "draw_poligon",
                                      "top 0", "left 558", "malpredfig", "draw_fig"}));
}

// Expected limits for the top-left corner of a dragged figure. The margins on the near sides are
// subtracted once and those on the far sides twice: column 2 gives minLeft 8 - 50 = -42, maxLeft
// 703 - 2 * 50 - 40 = 563 and maxTop 513 - 2 * 50 - 5 = 408.
void TestRules::dragBoundsPerMargin_data()
{
    QTest::addColumn<QString>("fig");
    QTest::addColumn<int>("minTop");
    QTest::addColumn<int>("maxTop");
    QTest::addColumn<int>("minLeft");
    QTest::addColumn<int>("maxLeft");
    QTest::newRow("all margins 0 but bottom") << "111111111" << 0 << 408 << 8 << 663;
    QTest::newRow("one cell: right 50") << "100000000" << 0 << 508 << 8 << 563;
    QTest::newRow("column 2: left, right, bottom 50") << "010010010" << 0 << 408 << -42 << 563;
    QTest::newRow("empty top row from a file") << "000111000" << -50 << 508 << 8 << 663;
}

// Tests each limit and the pixel just beyond it. The limits themselves are allowed; one pixel
// further, the axis keeps its old value and is not clamped to the limit.
void TestRules::dragBoundsPerMargin()
{
    QFETCH(QString, fig);
    QFETCH(int, minTop);
    QFETCH(int, maxTop);
    QFETCH(int, minLeft);
    QFETCH(int, maxLeft);
    Fixture f;
    setFigure(f.game.s.fig, qPrintable(fig));
    f.game.setMargins();
    f.game.Image2MouseDown(10, 10);
    // (200, 200) lies inside the limits of all the listed figures and equals none of them, so a
    // result of 200 means that the move was refused.
    const Point start{200, 200};
    auto moveTo = [&](int top, int left) {
        // The pointer at (x, y) in the image puts its top-left at current + (x, y) - grab.
        return f.game.dragTarget(start, left - start.left + 10, top - start.top + 10);
    };
    QCOMPARE(moveTo(minTop, 200).top, minTop);
    QCOMPARE(moveTo(minTop - 1, 200).top, 200);
    QCOMPARE(moveTo(maxTop, 200).top, maxTop);
    QCOMPARE(moveTo(maxTop + 1, 200).top, 200);
    QCOMPARE(moveTo(200, minLeft).left, minLeft);
    QCOMPARE(moveTo(200, minLeft - 1).left, 200);
    QCOMPARE(moveTo(200, maxLeft).left, maxLeft);
    QCOMPARE(moveTo(200, maxLeft + 1).left, 200);
}

// One axis can be refused while the other follows the pointer, so a figure can slide along an
// edge.
void TestRules::dragAxesAreJudgedApart()
{
    Fixture f;
    setFigure(f.game.s.fig, "111111111");
    f.game.setMargins();
    f.game.Image2MouseDown(20, 30);
    QVERIFY(f.game.s.tik);
    // Vertical refused (far below), horizontal accepted.
    QCOMPARE(f.game.dragTarget({100, 100}, 20 + 50, 30 + 100000), (Point{100, 150}));
    // Both refused: a jump far outside.
    QCOMPARE(f.game.dragTarget({100, 100}, -100000, -100000), (Point{100, 100}));
}

// Plays 40 games of 400 turns with arbitrary drops and refreshes and checks after each turn what
// must hold whatever happened. Many drops are refused, and that is wanted, as the rules must hold
// then too.
void TestRules::randomGamesKeepInvariants()
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Fixture f;
        // Assigned to the existing member, since the game was built with that very object. The
        // seed is part of the failure message, so a failing game can be repeated.
        f.random = ScriptedRandom(seed);
        // The moves have a generator of their own, which keeps the choice of drops independent of
        // how many figure draws a turn needs. The distributions may turn the same seed into other
        // moves with another standard library.
        std::mt19937 moves(seed * 7919u);
        f.game.s.fg1 = f.game.s.fg2 = -1;
        f.game.create_fig();
        bool lost = false;
        for (int turn = 0; turn < 400; ++turn) {
            const int action = std::uniform_int_distribution<int>(0, 19)(moves);
            const int levelBefore = f.game.s.level;
            const QString fig2Before = figureText(f.game.s.fig2);
            // A lost game must be restarted before anything else is played, and the restart takes
            // up a turn of its own.
            if (lost) {
                f.game.newgame();
                lost = false;
            } else if (action == 0) {
                // One action in twenty on average is a refresh, which early in a game often takes
                // the score below 0.
                f.game.Image3Click();
                lost = f.game.s.score < 0;
            } else {
                // The two spans are the widest from the drag limit table, so drops also cover
                // positions that the figure at hand could not be dragged to.
                const int top = std::uniform_int_distribution<int>(-50, 508)(moves);
                const int left = std::uniform_int_distribution<int>(-42, 663)(moves);
                f.game.check_fig(top, left);
            }
            const GameState &s = f.game.s;
            const QString where = QStringLiteral("seed %1 turn %2").arg(seed).arg(turn);
            for (int a = 1; a <= 10; ++a) {
                int rowSum = 0, colSum = 0;
                for (int b = 1; b <= 10; ++b) {
                    QVERIFY2(s.poligon[a][b] == 0 || s.poligon[a][b] == 1, qPrintable(where));
                    rowSum += s.poligon[a][b];
                    colSum += s.poligon[b][a];
                }
                // A full line may exist while a drop is being handled but not once the turn is
                // over.
                QVERIFY2(rowSum < 10 && colSum < 10, qPrintable(where));
            }
            QVERIFY2(figureNumber(s.fig) > 0 && figureNumber(s.fig2) > 0, qPrintable(where));
            // A loss leaves the level as it was, so the match with the score is not asked for
            // until the next game starts.
            QVERIFY2(lost || s.level == level_for_score(s.score), qPrintable(where));
            QVERIFY2(s.maxscore >= s.score, qPrintable(where));
            if (figureText(s.fig2) != fig2Before) {
                // A fresh next figure comes from the range of the level at its draw.
                const int drawnAt = std::max(levelBefore, s.level);
                QVERIFY2(figureNumber(s.fig2) <= draw_range(drawnAt), qPrintable(where));
            }
            const int top = s.topline, bot = s.botline, lef = s.lefline, rig = s.rigline;
            // Works the margins out afresh for the same figure in a second game. They must match
            // the stored ones, or a hand-off has changed fig without calling setMargins.
            Fixture check;
            check.game.s.step = 50;
            // The figure is a 4 by 4 array with row 0 and column 0 included, so 16 values are
            // copied.
            std::copy(&s.fig[0][0], &s.fig[0][0] + 16, &check.game.s.fig[0][0]);
            check.game.setMargins();
            QVERIFY2(top == check.game.s.topline && bot == check.game.s.botline &&
                         lef == check.game.s.lefline && rig == check.game.s.rigline,
                     qPrintable(where));
        }
    }
}

// Row 6 of the crowded board is full before the drop. Lines that the figure did not complete must
// therefore be counted by the preview as well, and each accepted drop there gives at least 2
// points.
void TestRules::previewAgreesWithTheDrop_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::newRow("empty") << emptyRows();
    // Nearly full lines, so many drops clear something, and scattered holes.
    QTest::newRow("crowded") << QStringList{"1111111110", "1111111110", "0000000000", "1010101010",
                                            "1111111110", "1111111111", "0101010101", "1111011111",
                                            "1110111111", "0000000000"};
}

void TestRules::previewAgreesWithTheDrop()
{
    // Every figure at every position the drag can give it: the preview and the
    // real drop must agree on the cells, the points and the board after it.
    QFETCH(QStringList, board);
    NullView view;
    ScriptedRandom random;
    // base holds the position before the drop and is only asked for previews; game is reset from
    // it and plays the real drop.
    Game base(view, random);
    base.s.step = 50;
    setBoard(base.s.poligon, board);
    setFigure(base.s.fig2, "100000000");
    Game game(view, random);
    game.s.step = 50;
    long agreed = 0;
    for (int n = 1; n <= kCatalogueSize; ++n) {
        setFigure(base.s.fig, catalogue()[n - 1].data());
        base.setMargins();
        // The same limits as in the drag table, worked out anew for each figure because they
        // depend on its margins. setMargins has to run first.
        const int minTop = base.image1.top - base.s.topline;
        const int maxTop = base.image1.height - 2 * base.s.botline - 5;
        const int minLeft = base.image1.left - base.s.lefline;
        const int maxLeft = base.image1.width - 2 * base.s.rigline - 40;
        for (int top = minTop; top <= maxTop; ++top) {
            for (int left = minLeft; left <= maxLeft; ++left) {
                const DropPreview p = base.previewDrop(top, left);
                // Copies the whole state back, so each position starts from the same board,
                // figures and score, whatever the last drop did.
                game.s = base.s;
                game.check_fig(top, left);
                // An accepted drop gives at least one point and a refused one leaves the score
                // alone, so the score alone tells the two apart.
                const bool placed = game.s.score != base.s.score;
                if (placed != p.placement.fits)
                    QFAIL(
                        qPrintable(QStringLiteral("figure %1 at %2,%3").arg(n).arg(top).arg(left)));
                if (!placed)
                    continue;
                QCOMPARE(game.s.score - base.s.score, p.points);
                // The board after the drop: the previewed cells set, then the
                // previewed lines emptied.
                Board expected;
                // The board is an 11 by 11 array, 121 values, with row 0 and column 0 unused by
                // the figures but compared as well.
                std::copy(&base.s.poligon[0][0], &base.s.poligon[0][0] + 121, &expected[0][0]);
                // The cells have to be set before the lines are emptied. In the other order,
                // dropped cells would remain in lines that should be empty.
                for (int i = 1; i <= p.placement.colpos; ++i)
                    expected[p.placement.apos[i]][p.placement.bpos[i]] = 1;
                for (int i = 1; i <= p.lines.count_gorizontal; ++i)
                    for (int b = 1; b <= 10; ++b)
                        expected[p.lines.gorizontal[i]][b] = 0;
                for (int i = 1; i <= p.lines.count_vertikal; ++i)
                    for (int a = 1; a <= 10; ++a)
                        expected[a][p.lines.vertikal[i]] = 0;
                if (!std::equal(&expected[0][0], &expected[0][0] + 121, &game.s.poligon[0][0]))
                    QFAIL(qPrintable(QStringLiteral("board differs: figure %1 at %2,%3")
                                         .arg(n)
                                         .arg(top)
                                         .arg(left)));
                ++agreed;
            }
        }
    }
    // If every drop were refused, both sides would agree without a single board having been
    // compared.
    QVERIFY(agreed > 0);
}

// Spells out one preview with known numbers. The cell (3,4) completes row 3 together with (3,5)
// and column 4 together with (4,4), so three cells complete two lines, worth 10 points.
void TestRules::previewNamesLinesAndPoints()
{
    Fixture f;
    setFigure(f.game.s.fig, "110100000");
    QStringList b = emptyRows();
    b[2] = QStringLiteral("1110011111"); // (3,4), (3,5) complete row 3
    for (int r = 0; r < 10; ++r)
        if (r != 2 && r != 3)
            b[r][3] = QLatin1Char('1'); // (4,4) completes column 4
    setBoard(f.game.s.poligon, b);
    const DropPreview p = f.game.previewDrop(105, 160);
    QVERIFY(p.placement.fits);
    QCOMPARE(p.lines.count_gorizontal, 1);
    // The line lists are filled from index 1 and hold board rows and columns, which count from 1
    // too.
    QCOMPARE(p.lines.gorizontal[1], 3);
    QCOMPARE(p.lines.count_vertikal, 1);
    QCOMPARE(p.lines.vertikal[1], 4);
    QCOMPARE(p.points, 10);
    QCOMPARE(boardRows(f.game.s.poligon), b); // untouched
    QVERIFY(f.view.log.isEmpty());
    // At top 25 the first row is tested at 50, between two bands, so the preview refuses what the
    // real drop refuses.
    QVERIFY(!f.game.previewDrop(25, 160).placement.fits);
}

// Supplies a main function that creates no application object, so a test added here cannot rely on
// one. The moc file is included below because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
