// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard grid played on the rules alone: at every position the arrows
// reach, each test point over the board lies inside a band, and on an empty
// board the keys reach every landing a mouse drop within the drag bounds can
// make.
#include "gridcells.h"
#include "keyboardpositions.h"
#include "scriptedrandom.h"

#include "game/catalogue.h"
#include "game/game.h"
#include "game/nullview.h"

#include <QtTest>

#include <algorithm>
#include <set>
#include <vector>

using tessarin::Point;

namespace {

// Where the window's tray puts the figure image: Top 0, Left 558.
const Point tray{0, 558};

} // namespace

class KeyboardMove : public QObject
{
    Q_OBJECT
private slots:
    void keyboardPositionsReachEveryLandingOfTheMouse();
    void halfwayBetweenTwoGridPositionsSnapsToTheLowerOne_data();
    void halfwayBetweenTwoGridPositionsSnapsToTheLowerOne();
};

// For every figure of the catalogue, as the window lays the game out (step
// 50, the board image at Left 8, 703 x 513).
void KeyboardMove::keyboardPositionsReachEveryLandingOfTheMouse()
{
    tessarin::NullView view;
    ScriptedRandom random;
    tessarin::Game game(view, random);
    game.s.step = 50;
    game.image1 = tessarin::BoardImage{0, 8, 703, 513};
    tessarin::GameState &s = game.s;
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b)
            s.poligon[a][b] = 0;
    for (int n = 1; n <= tessarin::kCatalogueSize; ++n) {
        const std::string cells(tessarin::catalogue()[static_cast<std::size_t>(n - 1)]);
        setFigure(s.fig, cells.c_str());
        game.setMargins();
        const auto positions = keyboardPositions(game, tray);

        std::set<int> tops, lefts;
        for (const auto &[pos, keys] : positions) {
            const auto [top, left] = pos;
            for (int a = 0; a < 3; ++a) {
                const int tt = top + 52 * a + 25;
                const int tl = left + 52 * a + 25;
                if (tt >= 0 && tt <= 509)
                    QVERIFY2(tessarin::bandOf(tt, 50) != 0, qPrintable(keys));
                if (tl >= 0 && tl <= 509)
                    QVERIFY2(tessarin::bandOf(tl, 50) != 0, qPrintable(keys));
            }
            tops.insert(top);
            lefts.insert(left);
        }

        // On an empty board the rows a drop takes depend on Top alone and the
        // columns on Left alone: compare each axis with every position of the
        // drag table's bounds for this figure.
        const int topMin = -s.topline, topMax = 513 - 2 * s.botline - 5;
        const int leftMin = 8 - s.lefline, leftMax = 703 - 2 * s.rigline - 40;
        const auto landings = [&](const std::set<int> &at, bool rows) {
            std::set<std::vector<int>> bands;
            for (int v : at) {
                std::vector<int> taken;
                for (int a = 1; a <= 3; ++a)
                    for (int b = 1; b <= 3; ++b)
                        if (s.fig[a][b] == 1)
                            taken.push_back(
                                tessarin::bandOf(v + 52 * ((rows ? a : b) - 1) + 25, 50));
                if (std::find(taken.begin(), taken.end(), 0) == taken.end())
                    bands.insert(taken);
            }
            return bands;
        };
        std::set<int> allTops, allLefts;
        for (int v = topMin; v <= topMax; ++v)
            allTops.insert(v);
        for (int v = leftMin; v <= leftMax; ++v)
            allLefts.insert(v);
        const QByteArray figure = QByteArray::number(n) + " " + QByteArray(cells.c_str());
        QVERIFY2(!landings(allTops, true).empty(), figure);
        QVERIFY2(landings(tops, true) == landings(allTops, true), figure);
        QVERIFY2(landings(lefts, false) == landings(allLefts, false), figure);
        for (int top : tops)
            QVERIFY2(top >= topMin && top <= topMax, figure);
        for (int left : lefts)
            QVERIFY2(left >= leftMin && left <= leftMax, figure);
    }
}

void KeyboardMove::halfwayBetweenTwoGridPositionsSnapsToTheLowerOne_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("expected");
    // With step 51 the grid pitch is 52: 78 lies exactly halfway between the
    // grid positions 52 and 104, and snaps to 52 (up, or left) before a step.
    QTest::newRow("Top, snapped only") << true << 0 << 52;
    QTest::newRow("Top, one step down") << true << 1 << 104;
    QTest::newRow("Top, one step up") << true << -1 << 0;
    QTest::newRow("Left, snapped only") << false << 0 << 52;
    QTest::newRow("Left, one step right") << false << 1 << 104;
    QTest::newRow("Left, one step left") << false << -1 << 8;
}

void KeyboardMove::halfwayBetweenTwoGridPositionsSnapsToTheLowerOne()
{
    QFETCH(bool, vertical);
    QFETCH(int, direction);
    QFETCH(int, expected);
    tessarin::NullView view;
    ScriptedRandom random;
    tessarin::Game game(view, random);
    game.s.step = 51;
    game.image1 = tessarin::BoardImage{0, 8, 703, 513};
    setFigure(game.s.fig, "100000000");
    game.setMargins();
    // The other axis stands on the grid (208 = 4 x 52) and stays there.
    const Point from = vertical ? Point{78, 208} : Point{208, 78};
    const Point to =
        tessarin::keyboardTarget(game, from, vertical ? direction : 0, vertical ? 0 : direction);
    QCOMPARE(vertical ? to.top : to.left, expected);
    QCOMPARE(vertical ? to.left : to.top, 208);
}

QTEST_APPLESS_MAIN(KeyboardMove)
#include "tst_keyboardmove.moc"
