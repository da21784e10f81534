// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging the figure image with the mouse: the bounds, each axis on its own,
// the release that places or refuses, and the move outside a drag.
#include "figureinhand.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"

#include <QTest>

namespace {

const QPoint tray = trayPlace;
using DragFixture = FigureInHand;

} // namespace

class FigureDrag : public QObject
{
    Q_OBJECT
private slots:
    void boundsAreThoseOfTheDragTable_data();
    void boundsAreThoseOfTheDragTable();
    void eachAxisIsAcceptedOrRefusedOnItsOwn();
    void dropOnFreeCellsPlacesTheFigure();
    void dropOnAnOccupiedCellSendsTheImageBack();
    void moveWithoutADragDoesNothing();
    void releaseWithoutAPressStillChecksTheDrop();
};

void FigureDrag::boundsAreThoseOfTheDragTable_data()
{
    addDragBoundRows();
}

void FigureDrag::boundsAreThoseOfTheDragTable()
{
    QFETCH(QString, cells);
    QFETCH(bool, vertical);
    QFETCH(int, target);
    QFETCH(bool, accepted);

    DragFixture f(cells.toLatin1().constData());
    const QPoint grab(75, 75);
    QTest::mousePress(f.image(), Qt::LeftButton, {}, grab);
    QVERIFY(f.s().tik);
    QCOMPARE(f.s().xp, 75);
    QCOMPARE(f.s().yp, 75);

    // The pointer moves so that the grab point would put the image at target.
    const QPoint shift = vertical ? QPoint(0, target - tray.y()) : QPoint(target - tray.x(), 0);
    QTest::mouseMove(f.image(), grab + shift);
    QPoint expected = tray;
    if (accepted)
        (vertical ? expected.ry() : expected.rx()) = target;
    QCOMPARE(f.image()->pos(), expected);
    QVERIFY(f.s().tik);
    QVERIFY(f.errors.isEmpty());
}

void FigureDrag::eachAxisIsAcceptedOrRefusedOnItsOwn()
{
    DragFixture f("100000000");
    QTest::mousePress(f.image(), Qt::LeftButton, {}, QPoint(10, 10));
    // Up by one pixel is refused (topline 0), left by 100 is accepted.
    QTest::mouseMove(f.image(), QPoint(10 - 100, 10 - 1));
    QCOMPARE(f.image()->pos(), QPoint(458, 0));
    // Far outside on both axes: no move at all.
    QTest::mouseMove(f.image(), QPoint(-5000, 5000));
    QCOMPARE(f.image()->pos(), QPoint(458, 0));
    // The grab point stays: the next move counts from where the image is.
    QTest::mouseMove(f.image(), QPoint(10 + 20, 10 + 30));
    QCOMPARE(f.image()->pos(), QPoint(478, 30));
}

void FigureDrag::dropOnFreeCellsPlacesTheFigure()
{
    DragFixture f("110000000");
    tessarin::TForm1 &w = f.form();
    const QPoint grab(25, 25);
    QTest::mousePress(f.image(), Qt::LeftButton, {}, grab);
    // Image at Left 8, Top 0: cells [1,1] and [1,2] land on board row 1.
    QTest::mouseMove(f.image(), grab + QPoint(8 - tray.x(), 0));
    QCOMPARE(f.image()->pos(), QPoint(8, 0));
    QTest::mouseRelease(f.image(), Qt::LeftButton, {}, grab);

    QVERIFY(!f.s().tik);
    QCOMPARE(f.s().poligon[1][1], 1);
    QCOMPARE(f.s().poligon[1][2], 1);
    QCOMPARE(f.s().poligon[1][3], 0);
    QCOMPARE(f.s().score, 1);
    QCOMPARE(w.ui().Label5->text(), QStringLiteral("1"));
    QCOMPARE(w.ui().Label7->text(), QStringLiteral("1"));
    // The board is repainted, the next figure handed over, the image back home.
    QCOMPARE(pixel(w.ui().Image1->picture(), 25, 25), QColor(255, 251, 240));
    QCOMPARE(pixel(w.ui().Image1->picture(), 125, 25), QColor(128, 128, 128));
    QCOMPARE(f.s().fig[1][2], 1);
    QCOMPARE(f.s().fig[1][1], 0);
    QCOMPARE(f.image()->pos(), tray);
    QCOMPARE(pixel(f.image()->picture(), 75, 25), QColor(0, 255, 255));
    QVERIFY(f.errors.isEmpty());
}

void FigureDrag::dropOnAnOccupiedCellSendsTheImageBack()
{
    DragFixture f("110000000");
    f.s().poligon[1][2] = 1;
    f.form().draw_poligon();
    const QImage figure = f.image()->picture();
    const QPoint grab(25, 25);
    QTest::mousePress(f.image(), Qt::RightButton, {}, grab); // any button drags
    QVERIFY(f.s().tik);
    QTest::mouseMove(f.image(), grab + QPoint(8 - tray.x(), 0));
    QCOMPARE(f.image()->pos(), QPoint(8, 0));
    QTest::mouseRelease(f.image(), Qt::RightButton, {}, grab);

    QVERIFY(!f.s().tik);
    QCOMPARE(f.image()->pos(), tray);
    QCOMPARE(f.s().poligon[1][1], 0);
    QCOMPARE(f.s().score, 0);
    QCOMPARE(f.s().fig[1][1], 1); // no hand-off
    QCOMPARE(f.s().fig[1][2], 1);
    QCOMPARE(f.image()->picture(), figure); // nothing repainted
}

void FigureDrag::moveWithoutADragDoesNothing()
{
    DragFixture f("100000000");
    QVERIFY(!f.s().tik);
    bool dispatched = false;
    QMetaObject::invokeMethod(
        &f.form(), [&dispatched] { dispatched = true; }, Qt::QueuedConnection);
    f.form().Image2MouseMove({}, -300, 200);
    QCOMPARE(f.image()->pos(), tray);
    QVERIFY2(!dispatched, "a move outside a drag processed the waiting events");

    // While dragging, a move processes them, refused or not.
    f.form().Image2MouseDown(Qt::LeftButton, {}, 10, 10);
    f.form().Image2MouseMove({}, 10, -4000);
    QCOMPARE(f.image()->pos(), tray);
    QVERIFY(dispatched);
}

void FigureDrag::releaseWithoutAPressStillChecksTheDrop()
{
    DragFixture f("100000000");
    // The image stands over free cell [1,1] without a drag in progress.
    f.image()->move(8, 0);
    QTest::mouseRelease(f.image(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.s().poligon[1][1], 1);
    QCOMPARE(f.image()->pos(), tray);
}

QTEST_MAIN(FigureDrag)
#include "app_figure_drag.moc"
