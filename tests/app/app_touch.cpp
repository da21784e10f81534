// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A finger on a touch screen: it drags the figure image exactly as the mouse
// does (the drag's bounds, the drop that places or refuses), and a tap on
// the refresh, NEW and information pictures clicks them once.
#include "figureinhand.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"

#include <QPointingDevice>
#include <QTest>

namespace {

const QPoint tray = trayPlace;

QPointingDevice *touchScreen()
{
    static QPointingDevice *device =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// A figure in hand (FigureInHand), and one finger.
struct TouchFixture : FigureInHand
{
    using FigureInHand::FigureInHand;
    // One touch event for finger 0, at `at` in `w`'s coordinates as `w`
    // stands now.
    void down(QWidget *w, QPoint at) { QTest::touchEvent(w, touchScreen()).press(0, at, w); }
    void slide(QWidget *w, QPoint at) { QTest::touchEvent(w, touchScreen()).move(0, at, w); }
    void up(QWidget *w, QPoint at) { QTest::touchEvent(w, touchScreen()).release(0, at, w); }
};

} // namespace

class Touch : public QObject
{
    Q_OBJECT
private slots:
    void fingerDragKeepsTheDragBounds_data();
    void fingerDragKeepsTheDragBounds();
    void liftedFingerDropsTheFigure_data();
    void liftedFingerDropsTheFigure();
    void secondFingerDoesNotTakeTheFigure();
    void tapClicksAPicture_data();
    void tapClicksAPicture();
};

void Touch::fingerDragKeepsTheDragBounds_data()
{
    addDragBoundRows();
}

void Touch::fingerDragKeepsTheDragBounds()
{
    QFETCH(QString, cells);
    QFETCH(bool, vertical);
    QFETCH(int, target);
    QFETCH(bool, accepted);

    TouchFixture f(cells.toLatin1().constData());
    const QPoint grab(75, 75);
    f.down(f.image(), grab);
    QVERIFY(f.s().tik);
    QCOMPARE(f.s().xp, 75);
    QCOMPARE(f.s().yp, 75);

    // The finger slides so that the grab point would put the image at target.
    const QPoint shift = vertical ? QPoint(0, target - tray.y()) : QPoint(target - tray.x(), 0);
    f.slide(f.image(), grab + shift);
    QPoint expected = tray;
    if (accepted)
        (vertical ? expected.ry() : expected.rx()) = target;
    QCOMPARE(f.image()->pos(), expected);
    QVERIFY(f.s().tik);
    QVERIFY(f.errors.isEmpty());
}

void Touch::liftedFingerDropsTheFigure_data()
{
    QTest::addColumn<bool>("occupied"); // board cell [1,2] taken before the drop
    QTest::newRow("on free cells: placed") << false;
    QTest::newRow("on a taken cell: back to the tray") << true;
}

void Touch::liftedFingerDropsTheFigure()
{
    QFETCH(bool, occupied);
    TouchFixture f("110000000");
    f.s().poligon[1][2] = occupied ? 1 : 0;
    const QPoint grab(25, 25);
    f.down(f.image(), grab);
    // Image at Left 8, Top 0: cells [1,1] and [1,2] over board row 1.
    f.slide(f.image(), grab + QPoint(8 - tray.x(), 0));
    QCOMPARE(f.image()->pos(), QPoint(8, 0));
    // Lifted well outside the image: the finger holds it to the end.
    f.up(f.image(), QPoint(-300, 400));

    QVERIFY(!f.s().tik);
    QCOMPARE(f.image()->pos(), tray);
    QCOMPARE(f.s().poligon[1][1], occupied ? 0 : 1);
    QCOMPARE(f.s().score, occupied ? 0 : 1);
    QCOMPARE(f.form().ui().Label5->text(), occupied ? QStringLiteral("0") : QStringLiteral("1"));
    // Handed over after a placement, kept after a refusal.
    QCOMPARE(f.s().fig[1][1], occupied ? 1 : 0);
    QCOMPARE(f.s().fig[1][2], 1);
    QVERIFY(f.errors.isEmpty());
}

void Touch::secondFingerDoesNotTakeTheFigure()
{
    TouchFixture f("100000000");
    const QPoint grab(10, 10);
    // The first finger moves the image 100 to the left; a second one that
    // comes down and slides takes nothing over.
    QTest::touchEvent(f.image(), touchScreen()).press(0, grab, f.image());
    QTest::touchEvent(f.image(), touchScreen()).move(0, grab - QPoint(100, 0), f.image());
    QCOMPARE(f.image()->pos(), QPoint(458, 0));
    QTest::touchEvent(f.image(), touchScreen()).stationary(0).press(1, QPoint(100, 100), f.image());
    QTest::touchEvent(f.image(), touchScreen()).stationary(0).move(1, QPoint(100, 140), f.image());
    QCOMPARE(f.image()->pos(), QPoint(458, 0));
    QCOMPARE(f.s().xp, 10);
    QTest::touchEvent(f.image(), touchScreen())
        .stationary(0)
        .release(1, QPoint(100, 140), f.image());
    QVERIFY(f.s().tik);
    QTest::touchEvent(f.image(), touchScreen()).release(0, QPoint(10, 10), f.image());
    QVERIFY(!f.s().tik);
}

void Touch::tapClicksAPicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("farCorner"); // the bottom-right pixel, else the top-left
    QTest::addColumn<bool>("liftedOutside");
    for (const char *picture : {"refresh", "new", "info"}) {
        const QString p = QString::fromLatin1(picture);
        QTest::addRow("%s, top-left pixel", picture) << p << false << false;
        QTest::addRow("%s, bottom-right pixel", picture) << p << true << false;
        QTest::addRow("%s, lifted one pixel outside", picture) << p << true << true;
    }
}

void Touch::tapClicksAPicture()
{
    QFETCH(QString, picture);
    QFETCH(bool, farCorner);
    QFETCH(bool, liftedOutside);
    TouchFixture f("100000000");
    tessarin::TForm1 &w = f.form();
    f.s().score = 12;
    tessarin::ImageControl *image = picture == QLatin1String("refresh") ? w.ui().Image3
                                    : picture == QLatin1String("new")   ? w.ui().Image4
                                                                        : w.ui().Image5;
    const QPoint at = farCorner ? QPoint(image->width() - 1, image->height() - 1) : QPoint(0, 0);
    f.down(image, at);
    f.up(image, liftedOutside ? at + QPoint(1, 1) : at);

    const bool clicked = !liftedOutside;
    if (picture == QLatin1String("refresh"))
        QCOMPARE(f.s().score, clicked ? 7 : 12); // once: 5 points
    else if (picture == QLatin1String("new"))
        QCOMPARE(w.ui().Panel2->isVisible(), clicked);
    else
        QCOMPARE(w.ui().Panel3->isVisible(), clicked);
    // The finger never takes the figure by the way.
    QVERIFY(!f.s().tik);
    QCOMPARE(f.image()->pos(), tray);
    QVERIFY(f.errors.isEmpty());
}

QTEST_MAIN(Touch)
#include "app_touch.moc"
