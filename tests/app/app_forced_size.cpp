// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A size the window manager forces on the window (a tiling layout, full
// screen): the platform window is resized past the widget's fixed size, as an
// X window manager's ConfigureNotify does. The resting loss panel stays out of
// view beyond the right edge, the playing area stays at the top-left, and the
// rest is painted in the window's colour.
#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"
#include "app/tform1.h"
#include "formfixture.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>

using tessarin::TForm1;

class ForcedSize : public QObject
{
    Q_OBJECT
private slots:
    void restingLossPanelStaysBeyondTheRightEdge_data();
    void restingLossPanelStaysBeyondTheRightEdge();
    void lossShownInAWideWindowKeepsItsDesignedPlace();
};

namespace {

// Resizes the platform window as a window manager would, and waits until
// the widget has followed.
void force(TForm1 &w, QSize size)
{
    w.windowHandle()->resize(size);
    QTRY_COMPARE(w.size(), size);
}

bool panelInView(const TForm1 &w, const tessarin::PanelControl *panel)
{
    return panel->isVisibleTo(&w) && panel->geometry().intersects(w.rect());
}

} // namespace

void ForcedSize::restingLossPanelStaysBeyondTheRightEdge_data()
{
    QTest::addColumn<QSize>("forced");
    // 1280 x 1024 and 1276 x 984: sway's tile and i3's tile, as measured.
    QTest::newRow("sway tile") << QSize(1280, 1024);
    QTest::newRow("i3 tile") << QSize(1276, 984);
    QTest::newRow("just past the rest") << QSize(1001, 600);
    QTest::newRow("exactly at the rest") << QSize(1000, 600);
}

void ForcedSize::restingLossPanelStaysBeyondTheRightEdge()
{
    QFETCH(QSize, forced);
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    const auto *panel = w.ui().Panel1;
    QCOMPARE(panel->x(), 1000);
    const QSize designed = w.size();

    force(w, forced);
    QVERIFY2(!panelInView(w, panel), "the resting loss panel shows in a widened window");
    QVERIFY(panel->isVisibleTo(&w)); // moved away, not hidden, as at Left 1000
    QVERIFY(!w.ui().Button1->isEnabled());
    // The playing area stays at the top-left; the rest is the window's colour.
    QCOMPARE(w.ui().Image1->pos(), QPoint(8, 0));
    const QImage shot = w.grab().toImage();
    const QColor colour = shot.pixelColor(3, 300); // left of the board image
    for (const QPoint p :
         {QPoint(forced.width() - 2, 10), QPoint(forced.width() - 2, forced.height() - 2),
          QPoint(300, forced.height() - 2)})
        QCOMPARE(shot.pixelColor(p), colour);

    // Back at its designed size the panel rests at Left 1000 again.
    force(w, designed);
    QCOMPARE(panel->x(), 1000);
}

void ForcedSize::lossShownInAWideWindowKeepsItsDesignedPlace()
{
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    force(w, QSize(1280, 1024));
    f.s().score = 3;
    w.Image3Click(); // 3 - 5 < 0: lost
    const auto *panel = w.ui().Panel1;
    QCOMPARE(panel->geometry(), QRect(0, 0, 727, 540));
    QVERIFY(panelInView(w, panel));
    // A resize while lost leaves the shown panel where it is.
    force(w, QSize(1200, 1000));
    QCOMPARE(panel->geometry(), QRect(0, 0, 727, 540));
    // New GAME: the panel is hidden, and rests beyond the right edge.
    QTest::mouseClick(w.ui().Button1, Qt::LeftButton);
    QVERIFY(panel->isHidden());
    QVERIFY(panel->x() >= w.width());
}

QTEST_MAIN(ForcedSize)
#include "app_forced_size.moc"
