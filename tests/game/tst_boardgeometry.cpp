// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board's geometry as the window lays it out, against the figures the
// game is built to: every number below is copied as written, never worked
// out from the value under test.
#include "game/boardgeometry.h"

#include <QtTest>

using tessarin::BoardGeometry;
using tessarin::Point;

class TestBoardGeometry : public QObject
{
    Q_OBJECT
private slots:
    void standardLayout();
    void bands_data();
    void bands();
    void dragBounds_data();
    void dragBounds();
    void followsTheImageItIsGiven();
};

void TestBoardGeometry::standardLayout()
{
    const BoardGeometry g;
    // "Image1 at Left 8, Top 0, 703 x 513"
    QCOMPARE(g.image1.left, 8);
    QCOMPARE(g.image1.top, 0);
    QCOMPARE(g.image1.width, 703);
    QCOMPARE(g.image1.height, 513);
    QCOMPARE(BoardGeometry::laidOut(50), g.image1);
    // "the tray position is Left 558, Top 0"
    QCOMPARE(g.tray(), (Point{0, 558}));
    // "the 10 x 10 board takes the 500 x 500 pixels at its top left"
    QCOMPARE(BoardGeometry::rows, 10);
    QCOMPARE(BoardGeometry::columns, 10);
    QCOMPARE(g.step, 50);
    QCOMPARE(g.boardWidth(), 500);
    QCOMPARE(g.boardHeight(), 500);
    // "the figure image Image2, 150 x 150"
    QCOMPARE(g.figureSize(), 150);
    // "the preview alone uses a fixed 10 pixels a cell": figure cell [3, 3]
    // covers pixels 20 to 29 of the preview.
    QCOMPARE(BoardGeometry::previewStep, 10);
    QCOMPARE(g.pitch(), 51);
    // Board cell [a, b] from ((b-1)·step, (a-1)·step).
    QCOMPARE(g.cellCorner(3, 7), (Point{100, 300}));
}

void TestBoardGeometry::bands_data()
{
    QTest::addColumn<qint64>("coordinate");
    QTest::addColumn<int>("band");
    // Band k+1 is the open interval k·51 .. k·51 + 50.
    for (int k = 0; k < 10; ++k) {
        QTest::addRow("band %d edge below", k + 1) << qint64(k * 51) << 0;
        QTest::addRow("band %d first", k + 1) << qint64(k * 51 + 1) << k + 1;
        QTest::addRow("band %d last", k + 1) << qint64(k * 51 + 49) << k + 1;
        QTest::addRow("band %d edge above", k + 1) << qint64(k * 51 + 50) << 0;
    }
    QTest::newRow("past band 10") << qint64(511) << 0;
    QTest::newRow("negative") << qint64(-25) << 0;
    QTest::newRow("beyond 32 bits") << (qint64(1) << 40) << 0;
}

void TestBoardGeometry::bands()
{
    QFETCH(qint64, coordinate);
    QFETCH(int, band);
    const BoardGeometry g;
    QCOMPARE(g.rowAt(coordinate), band);
    QCOMPARE(g.columnAt(coordinate), band);
}

void TestBoardGeometry::dragBounds_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("minTop");
    QTest::addColumn<int>("maxTop");
    QTest::addColumn<int>("minLeft");
    QTest::addColumn<int>("maxLeft");
    // The accepted positions of the figure image, standard layout, step 50.
    QTest::newRow("margins 0") << 0 << 0 << 508 << 8 << 663;
    QTest::newRow("margins 50") << 50 << -50 << 408 << -42 << 563;
}

void TestBoardGeometry::dragBounds()
{
    QFETCH(int, margin);
    QFETCH(int, minTop);
    QFETCH(int, maxTop);
    QFETCH(int, minLeft);
    QFETCH(int, maxLeft);
    const auto b = BoardGeometry{}.dragBounds(margin, margin, margin, margin);
    QCOMPARE(b.minTop, minTop);
    QCOMPARE(b.maxTop, maxTop);
    QCOMPARE(b.minLeft, minLeft);
    QCOMPARE(b.maxLeft, maxLeft);
    QVERIFY(b.acceptsTop(minTop) && b.acceptsTop(maxTop));
    QVERIFY(!b.acceptsTop(minTop - 1) && !b.acceptsTop(maxTop + 1));
    QVERIFY(b.acceptsLeft(minLeft) && b.acceptsLeft(maxLeft));
    QVERIFY(!b.acceptsLeft(minLeft - 1) && !b.acceptsLeft(maxLeft + 1));
    // "The tray position lies inside these bounds for every figure."
    QVERIFY(b.acceptsTop(0) && b.acceptsLeft(558));
}

void TestBoardGeometry::followsTheImageItIsGiven()
{
    // The tray and the bounds follow the board image the window reports,
    // not the layout it asked for: the image's Left counts for the tray and
    // the low bound, its Width alone for the high bound.
    const BoardGeometry g{50, {10, 20, 700, 600}};
    QCOMPARE(g.tray(), (Point{10, 20 + 700 - 150 - 3}));
    const auto b = g.dragBounds(0, 0, 0, 0);
    QCOMPARE(b.minTop, 10);
    QCOMPARE(b.maxTop, 600 - 5);
    QCOMPARE(b.minLeft, 20);
    QCOMPARE(b.maxLeft, 700 - 40);
}

QTEST_APPLESS_MAIN(TestBoardGeometry)
#include "tst_boardgeometry.moc"
