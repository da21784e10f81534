// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pixels of the board, the figure and the preview, and the see-through
// figure image as the window shows it.
#include "formfixture.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "game/error.h"

#include <QFile>
#include <QPainter>
#include <QTest>
#include <QWindow>

namespace {

const QColor grey(128, 128, 128);
const QColor cream(255, 251, 240);
const QColor aqua(0, 255, 255);
const QColor red(255, 0, 0);
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);

QImage shippedBackground()
{
    QImage bg(QStringLiteral(TESSARIN_DATA_DIR "/mms/fon.bmp"));
    return bg.convertToFormat(QImage::Format_RGB32);
}

// Checks one cell rectangle of `size` pixels at (x, y): outline on the
// outermost pixels, `fill` inside.
void checkCell(const QImage &image, int x, int y, int size, const QColor &fill)
{
    const int last = size - 1;
    for (int i = 0; i < size; ++i) {
        QCOMPARE(pixel(image, x + i, y), black);
        QCOMPARE(pixel(image, x + i, y + last), black);
        QCOMPARE(pixel(image, x, y + i), black);
        QCOMPARE(pixel(image, x + last, y + i), black);
    }
    QCOMPARE(pixel(image, x + 1, y + 1), fill);
    QCOMPARE(pixel(image, x + last - 1, y + last - 1), fill);
    QCOMPARE(pixel(image, x + size / 2, y + size / 2), fill);
}

} // namespace

class PaintingPixels : public QObject
{
    Q_OBJECT
private slots:
    void shippedBackgroundIsLargeEnoughWithAnUnusedSeeThroughColour();
    void boardPaintsEveryCellGreyOrCreamAndLeavesTheStripsWhite();
    void figurePaintsOnlyCellsHoldingOneInAqua();
    void previewUsesTenPixelRedCells();
    void seeThroughPixelsOfTheFigureShowTheBoardBelow();
    void cellsPastTheEdgeOfASmallBitmapAreCut();
    void backgroundIsReadAgainAtEveryPainting();
    void unreadableBackgroundLeavesThePictureEmpty();
};

void PaintingPixels::shippedBackgroundIsLargeEnoughWithAnUnusedSeeThroughColour()
{
    const QImage bg = shippedBackground();
    QVERIFY(bg.width() >= 150);
    QVERIFY(bg.height() > 150);
    const QRgb key = bg.pixel(0, bg.height() - 1);
    // The see-through colour appears nowhere in the shown 150 x 150 square,
    // and is none of the painting colours.
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x)
            QVERIFY(bg.pixel(x, y) != key);
    for (const QColor &c : {grey, cream, aqua, red, black})
        QVERIFY(c.rgb() != key);
}

void PaintingPixels::boardPaintsEveryCellGreyOrCreamAndLeavesTheStripsWhite()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    QCOMPARE(w.ui().Image1->picture().size(), QSize(703, 513));

    f.s().poligon[1][1] = 1;
    f.s().poligon[2][3] = 7; // any value but 0 is occupied
    f.s().poligon[10][10] = 1;
    w.draw_poligon();
    QImage board = w.ui().Image1->picture();
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b)
            checkCell(board, (b - 1) * 50, (a - 1) * 50, 50,
                      f.s().poligon[a][b] == 0 ? grey : cream);
    // Neighbours meet in a line two pixels wide.
    QCOMPARE(pixel(board, 49, 10), black);
    QCOMPARE(pixel(board, 50, 10), black);
    QCOMPARE(pixel(board, 51, 10), grey);
    for (int y = 0; y < 513; y += 7)
        for (int x = 500; x < 703; x += 5)
            QCOMPARE(pixel(board, x, y), white);
    for (int x = 0; x < 500; x += 3)
        for (int y = 500; y < 513; ++y)
            QCOMPARE(pixel(board, x, y), white);

    // An emptied cell turns grey again; the picture is painted over, never
    // cleared: a mark in the strip survives.
    w.ui().Image1->canvas().setPixelColor(600, 300, red);
    f.s().poligon[1][1] = 0;
    w.draw_poligon();
    board = w.ui().Image1->picture();
    checkCell(board, 0, 0, 50, grey);
    QCOMPARE(pixel(board, 600, 300), red);
    QCOMPARE(board.size(), QSize(703, 513));
}

void PaintingPixels::figurePaintsOnlyCellsHoldingOneInAqua()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    setFigure(f.s().fig, "100020101");
    w.draw_fig();
    const QImage fig = w.ui().Image2->picture();
    const QImage bg = shippedBackground();
    QCOMPARE(fig.size(), bg.size());
    checkCell(fig, 0, 0, 50, aqua);
    checkCell(fig, 0, 100, 50, aqua);
    checkCell(fig, 100, 100, 50, aqua);
    // Cell [2,2] holds 2: not painted; empty cells show the background.
    for (const QPoint p : {QPoint(75, 75), QPoint(50, 50), QPoint(99, 99), QPoint(125, 25),
                           QPoint(60, 10), QPoint(155, 155)})
        QCOMPARE(pixel(fig, p.x(), p.y()), pixel(bg, p.x(), p.y()));
    // With a bitmap taller than 150 the bottom-left pixel keeps its colour
    // although cell [3,1] is filled.
    QCOMPARE(pixel(fig, 0, fig.height() - 1), pixel(bg, 0, bg.height() - 1));

    // An empty grid shows the background alone.
    setFigure(f.s().fig, "000000000");
    w.draw_fig();
    QCOMPARE(w.ui().Image2->picture(), bg);
}

void PaintingPixels::previewUsesTenPixelRedCells()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    setFigure(f.s().fig2, "010000001");
    w.malpredfig();
    const QImage preview = w.ui().Image6->picture();
    const QImage bg = shippedBackground();
    checkCell(preview, 10, 0, 10, red);
    checkCell(preview, 20, 20, 10, red); // cell [3,3]: pixels 20..29
    QCOMPARE(pixel(preview, 19, 19), pixel(bg, 19, 19));
    QCOMPARE(pixel(preview, 5, 5), pixel(bg, 5, 5));
    QCOMPARE(pixel(preview, 30, 30), pixel(bg, 30, 30));
    QVERIFY(!w.ui().Image6->isTransparent());
    QCOMPARE(w.ui().Image6->size(), QSize(30, 30));

    // Shown top-left, unscaled, cropped to 30 x 30.
    const QImage shown = w.ui().Image6->grab().toImage();
    QCOMPARE(shown.size(), QSize(30, 30) * shown.devicePixelRatio());
    QCOMPARE(pixel(shown, 25, 25), red);
    QCOMPARE(pixel(shown, 20, 20), black);
    QCOMPARE(pixel(shown, 5, 5), pixel(bg, 5, 5));
}

void PaintingPixels::seeThroughPixelsOfTheFigureShowTheBoardBelow()
{
    FormFixture f;
    // A background whose square (100..139, 100..139) is in the colour of its
    // bottom-left pixel; the rest of the bottom row is not.
    QImage bg(160, 160, QImage::Format_RGB32);
    bg.fill(QColor(0, 0, 255));
    {
        QPainter p(&bg);
        p.fillRect(100, 100, 40, 40, QColor(0, 128, 0));
        p.fillRect(0, 150, 20, 10, QColor(0, 128, 0));
    }
    QVERIFY(bg.save(f.path(QStringLiteral("mms/fon.bmp")), "BMP"));
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    setFigure(f.s().fig, "100000000");
    w.draw_fig();
    QCOMPARE(w.ui().Image2->pos(), QPoint(558, 0));

    const QImage window = w.grab().toImage();
    QCOMPARE(window.devicePixelRatio(), 1.0);
    QCOMPARE(pixel(window, 558, 10), black);                  // outline of cell [1,1]
    QCOMPARE(pixel(window, 558 + 25, 25), aqua);              // cell [1,1]
    QCOMPARE(pixel(window, 558 + 75, 75), QColor(0, 0, 255)); // background
    QCOMPARE(pixel(window, 558 + 120, 120), white);           // see-through: the board's strip

    // The see-through pixels still take the mouse: a press there, sent to
    // the window, starts a drag of the figure image.
    QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, QPoint(558 + 120, 120));
    QVERIFY(f.s().tik);
    QCOMPARE(f.s().xp, 120);
    QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, QPoint(558 + 120, 120));
    QVERIFY(!f.s().tik);
    QCOMPARE(w.ui().Image2->pos(), QPoint(558, 0));

    // Over the board: the see-through square shows the board's cells.
    w.ui().Image2->move(8, 0);
    const QImage moved = w.grab().toImage();
    QCOMPARE(pixel(moved, 8 + 120, 120), grey);
    QCOMPARE(pixel(moved, 8 + 110, 0 + 110), grey);
    QCOMPARE(pixel(moved, 8 + 75, 75), QColor(0, 0, 255));
}

void PaintingPixels::cellsPastTheEdgeOfASmallBitmapAreCut()
{
    // A player's bitmap smaller than the figure's 150 x 150 cells: cell [1,2]
    // (x 50..99) runs past its right edge and is cut there, nothing written
    // beyond the picture's rows.
    FormFixture f;
    QImage bg(60, 60, QImage::Format_RGB32);
    bg.fill(QColor(0, 0, 255));
    QVERIFY(bg.save(f.path(QStringLiteral("mms/fon.bmp")), "BMP"));
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    QCOMPARE(f.s().step, 50);
    setFigure(f.s().fig, "010000000");
    w.draw_fig();
    const QImage fig = w.ui().Image2->picture();
    QCOMPARE(fig.size(), QSize(60, 60));
    for (int y = 0; y < 50; ++y) {
        QCOMPARE(pixel(fig, 50, y), black); // the cell's left outline
        for (int x = 0; x < 50; ++x)
            QCOMPARE(pixel(fig, x, y), QColor(0, 0, 255));
    }
    for (int x = 50; x < 60; ++x) {
        QCOMPARE(pixel(fig, x, 0), black);  // top outline
        QCOMPARE(pixel(fig, x, 49), black); // bottom outline
    }
    QCOMPARE(pixel(fig, 59, 25), aqua); // cut before the right outline
    QCOMPARE(pixel(fig, 51, 1), aqua);
    for (int x = 0; x < 60; ++x)
        QCOMPARE(pixel(fig, x, 55), QColor(0, 0, 255));
}

void PaintingPixels::backgroundIsReadAgainAtEveryPainting()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    QImage bg(160, 160, QImage::Format_RGB32);
    bg.fill(QColor(10, 20, 30));
    QVERIFY(bg.save(f.path(QStringLiteral("mms/fon.bmp")), "BMP"));
    setFigure(f.s().fig, "000000000");
    setFigure(f.s().fig2, "000000000");
    w.draw_fig();
    w.malpredfig();
    QCOMPARE(pixel(w.ui().Image2->picture(), 75, 75), QColor(10, 20, 30));
    QCOMPARE(pixel(w.ui().Image6->picture(), 15, 15), QColor(10, 20, 30));
}

void PaintingPixels::unreadableBackgroundLeavesThePictureEmpty()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    QVERIFY(!w.ui().Image2->picture().isNull());
    {
        QFile broken(f.path(QStringLiteral("mms/fon.bmp")));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("not a bitmap");
    }
    try {
        w.draw_fig();
        QFAIL("a broken bitmap was painted");
    } catch (const tessarin::Error &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("fon.bmp")), e.what());
    }
    QVERIFY(w.ui().Image2->picture().isNull());

    // Through a handler: the refresh reports it and keeps what it changed.
    f.s().score = 20;
    const QImage figureBefore = w.ui().Image2->picture();
    w.Image3Click();
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(f.errors.first().contains(QLatin1String("fon.bmp")));
    QCOMPARE(f.s().score, 15);
    QCOMPARE(w.ui().Label5->text(), QStringLiteral("15"));
    QVERIFY(w.ui().Image6->picture().isNull()); // the preview failed first
    QCOMPARE(w.ui().Image2->picture(), figureBefore);
}

QTEST_MAIN(PaintingPixels)
#include "app_painting_pixels.moc"
