// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard play and the "Show landing" overlay: the key grid and its bounds,
// keyboard drops against mouse drops, Escape and R, keys under the panels,
// and the overlay's cells, lines and points during a drag.
#include "formfixture.h"
#include "gridtext.h"
#include "keyboardpositions.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/landingoverlay.h"
#include "app/panelcontrol.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

using tessarin::Point;

namespace {

const QPoint tray(558, 0);

// The window activated with the figure `cells` current in the tray.
struct KeyFixture : FormFixture
{
    explicit KeyFixture(const char *cells, const char *next = "010000000")
    {
        showAndActivate();
        setFigure(s().fig, cells);
        setFigure(s().fig2, next);
        game().setMargins();
        form().draw_fig();
        form().ui().Image2->move(tray);
    }
    tessarin::ImageControl *image() { return form().ui().Image2; }
    tessarin::LandingOverlay *landing() { return form().ui().landing; }
    void board(const char *cells)
    {
        setBoard(s().poligon, cells);
        form().draw_poligon();
    }
    // Keys as characters: ^ v < > arrows, E Enter, S Space, X Escape, R refresh.
    void keys(const QString &keys)
    {
        for (QChar k : keys)
            QTest::keyClick(&form(), keyOf(k));
    }
    static Qt::Key keyOf(QChar k)
    {
        switch (k.toLatin1()) {
        case '^':
            return Qt::Key_Up;
        case 'v':
            return Qt::Key_Down;
        case '<':
            return Qt::Key_Left;
        case '>':
            return Qt::Key_Right;
        case 'E':
            return Qt::Key_Return;
        case 'S':
            return Qt::Key_Space;
        case 'X':
            return Qt::Key_Escape;
        case 'R':
            return Qt::Key_R;
        }
        qFatal("unknown key");
    }
};

// The landing overlay alone, painted on a see-through image.
QImage overlayPixels(tessarin::LandingOverlay *overlay)
{
    QImage image(overlay->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    overlay->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// The board cells of a fitting drop, in walk order.
std::vector<std::pair<int, int>> cellsOf(const tessarin::PlacementTest &t)
{
    std::vector<std::pair<int, int>> cells;
    for (int i = 1; i <= t.colpos; ++i)
        cells.emplace_back(t.apos[static_cast<std::size_t>(i)],
                           t.bpos[static_cast<std::size_t>(i)]);
    return cells;
}

const char *emptyBoard = "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000";

// Row 1 full but for columns 1 and 2; cell [2,1] occupied.
const char *rowOneOpen = "0011111111"
                         "1000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000"
                         "0000000000";

} // namespace

class KeyboardAndLanding : public QObject
{
    Q_OBJECT
private slots:
    void showLandingBoxAndOverlayAreLaidOut();
    void overlayShowsCellsLinesAndPointsOfAMouseDrag();
    void overlayFollowsKeyboardMovesAndTheCheckBox();
    void noOverlayWhileShowLandingIsUnticked();
    void overlayMarksTheLastRowAndColumnAcrossTheBoard();
    void keyboardMovesKeepToTheGridAndTheDragBounds_data();
    void keyboardMovesKeepToTheGridAndTheDragBounds();
    void keyboardDropPlacesAsTheMouseDrop_data();
    void keyboardDropPlacesAsTheMouseDrop();
    void escapeSendsTheFigureBackWithoutADrop();
    void rIsTheRefreshButton();
    void keysDoNothingUnderAPanel_data();
    void keysDoNothingUnderAPanel();
    void panelButtonsTakeTabAndEnter();
    void focusedCheckBoxKeepsSpaceAndLeavesTheOtherKeys_data();
    void focusedCheckBoxKeepsSpaceAndLeavesTheOtherKeys();
    void keysAreIgnoredDuringAMouseDrag();
    void aWholeGameWithTheKeyboardAlone();
};

void KeyboardAndLanding::showLandingBoxAndOverlayAreLaidOut()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    QCOMPARE(w.ui().CheckBox3->text(), QStringLiteral("Show landing"));
    QVERIFY(!w.ui().CheckBox3->isChecked());
    QCOMPARE(w.ui().CheckBox3->font(), w.ui().CheckBox1->font());
    QCOMPARE(w.ui().CheckBox3->x(), w.ui().CheckBox1->x());
    // At the pitch of the two boxes above it; a click on either caption
    // reaches its own box.
    QCOMPARE(w.ui().CheckBox3->y() - w.ui().CheckBox1->y(),
             w.ui().CheckBox1->y() - w.ui().CheckBox2->y());
    QCOMPARE(w.childAt(w.ui().CheckBox1->geometry().center()), w.ui().CheckBox1);
    QCOMPARE(w.childAt(w.ui().CheckBox3->geometry().center()), w.ui().CheckBox3);
    QVERIFY(w.ui().CheckBox3->geometry().bottom() < w.height());

    // Stacking: board image < overlay < figure image < panels.
    const QObjectList children = w.children();
    const auto at = [&](QObject *o) { return children.indexOf(o); };
    QVERIFY(at(w.ui().Image1) < at(w.ui().landing));
    QCOMPARE(at(w.ui().landing) + 1, at(w.ui().Image2));
    QVERIFY(at(w.ui().landing) < at(w.ui().Panel1));
    QVERIFY(at(w.ui().landing) < at(w.ui().Panel2));
    QVERIFY(at(w.ui().landing) < at(w.ui().Panel3));
    QVERIFY(w.ui().landing->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(w.ui().landing->geometry(), w.ui().Image1->geometry());
    QVERIFY(w.ui().landing->isHidden());

    // Ticked or not, the setting is not saved.
    w.ui().CheckBox3->setChecked(true);
    QVERIFY(w.FormClose());
    QFile ini(f.path(QStringLiteral("mms/set.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    QVERIFY(text.contains("dot4"));
    QVERIFY(!text.contains("landing"));
    QVERIFY(!text.contains("CheckBox"));
}

void KeyboardAndLanding::overlayShowsCellsLinesAndPointsOfAMouseDrag()
{
    KeyFixture f("110000000");
    f.board(rowOneOpen);
    f.form().ui().CheckBox3->setChecked(true);
    QVERIFY(f.landing()->isHidden()); // no drag yet
    const QImage boardBefore = f.form().ui().Image1->picture();

    const QPoint grab(25, 25);
    QTest::mousePress(f.image(), Qt::LeftButton, {}, grab);
    QVERIFY(f.landing()->isVisible());
    QVERIFY(!f.landing()->preview().placement.fits); // in the tray
    QTest::mouseMove(f.image(), grab + QPoint(8 - tray.x(), 0));
    QCOMPARE(f.image()->pos(), QPoint(8, 0));

    // The overlay holds what the drop would do, worked out by the rules.
    const tessarin::DropPreview &p = f.landing()->preview();
    QVERIFY(p.placement.fits);
    QCOMPARE(cellsOf(p.placement), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
    QCOMPARE(p.lines.count_gorizontal, 1);
    QCOMPARE(p.lines.gorizontal[1], 1);
    QCOMPARE(p.lines.count_vertikal, 0);
    QCOMPARE(p.points, 2);
    QCOMPARE(f.landing()->pointsText(), QStringLiteral("+2"));

    // Painted at the board's own cell positions: the landing cells, the
    // vanishing row, and nothing elsewhere.
    QImage pixels = overlayPixels(f.landing());
    const QColor cell = QColor(pixels.pixel(25, 25));
    QVERIFY(alphaAt(pixels, 25, 25) > 0);
    QVERIFY(cell.green() > cell.red() && cell.green() > cell.blue());
    QVERIFY(alphaAt(pixels, 75, 25) > 0);
    QCOMPARE(QColor(pixels.pixel(1, 1)).rgb(), tessarin::LandingOverlay::cellOutline().rgb());
    const QColor line = QColor(pixels.pixel(275, 25));
    QVERIFY(alphaAt(pixels, 275, 25) > 0);
    QVERIFY(line.red() > line.blue());
    QCOMPARE(alphaAt(pixels, 275, 75), 0);  // row 2 stays
    QCOMPARE(alphaAt(pixels, 125, 125), 0); // nothing else
    QCOMPARE(alphaAt(pixels, 475, 475), 0);

    // On screen the row shows over the board; the board picture is untouched.
    const QImage screen = f.form().grab().toImage();
    QVERIFY(pixel(screen, 8 + 275, 25) != QColor(255, 251, 240));
    QCOMPARE(f.form().ui().Image1->picture(), boardBefore);

    // A position the drop would refuse ([2,1] is taken): nothing is marked.
    // Positions are the image's own: the pointer moves relative to where it stands.
    QTest::mouseMove(f.image(), grab + QPoint(0, 52));
    QCOMPARE(f.image()->pos(), QPoint(8, 52));
    QVERIFY(f.landing()->isVisible());
    QVERIFY(!f.landing()->preview().placement.fits);
    QVERIFY(f.landing()->pointsText().isEmpty());
    pixels = overlayPixels(f.landing());
    for (int y = 0; y < pixels.height(); y += 7)
        for (int x = 0; x < pixels.width(); x += 7)
            QCOMPARE(alphaAt(pixels, x, y), 0);

    // Back and let go: the drop does what the overlay showed, and it is gone.
    QTest::mouseMove(f.image(), grab + QPoint(0, -52));
    QCOMPARE(f.image()->pos(), QPoint(8, 0));
    QVERIFY(f.landing()->preview().placement.fits);
    QTest::mouseRelease(f.image(), Qt::LeftButton, {}, grab);
    QVERIFY(f.landing()->isHidden());
    QCOMPARE(f.s().score, 2);
    QCOMPARE(f.s().poligon[1][5], 0); // the row vanished
    QVERIFY(f.errors.isEmpty());
}

void KeyboardAndLanding::overlayFollowsKeyboardMovesAndTheCheckBox()
{
    KeyFixture f("100000000");
    f.form().ui().CheckBox3->setChecked(true);
    f.keys(QStringLiteral("v"));
    QVERIFY(f.form().keyboardDrag());
    QVERIFY(f.landing()->isVisible());
    QCOMPARE(f.image()->pos(), QPoint(561, 51));
    QVERIFY(!f.landing()->preview().placement.fits);

    f.keys(QStringLiteral("<<<<<<<<"));
    QCOMPARE(f.image()->pos(), QPoint(153, 51));
    QCOMPARE(cellsOf(f.landing()->preview().placement), (std::vector<std::pair<int, int>>{{2, 4}}));
    QCOMPARE(f.landing()->pointsText(), QStringLiteral("+1"));
    // Cell [2,4] is painted at (150, 50) of the board.
    const QImage pixels = overlayPixels(f.landing());
    QVERIFY(alphaAt(pixels, 152, 52) > 0);
    QVERIFY(alphaAt(pixels, 197, 97) > 0);
    QCOMPARE(alphaAt(pixels, 148, 75), 0);
    QCOMPARE(alphaAt(pixels, 202, 75), 0);

    // Unticking hides it at once, ticking brings it back during the drag.
    f.form().ui().CheckBox3->setChecked(false);
    QVERIFY(f.landing()->isHidden());
    f.form().ui().CheckBox3->setChecked(true);
    QVERIFY(f.landing()->isVisible());

    f.keys(QStringLiteral("E"));
    QVERIFY(!f.form().keyboardDrag());
    QVERIFY(f.landing()->isHidden());
    QCOMPARE(f.s().poligon[2][4], 1);
}

void KeyboardAndLanding::noOverlayWhileShowLandingIsUnticked()
{
    KeyFixture f("110000000");
    f.board(rowOneOpen);
    const QPoint grab(25, 25);
    QTest::mousePress(f.image(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(f.image(), grab + QPoint(8 - tray.x(), 0));
    QVERIFY(f.landing()->isHidden());
    QTest::mouseRelease(f.image(), Qt::LeftButton, {}, grab);
    QVERIFY(f.landing()->isHidden());
    f.keys(QStringLiteral("vv<<"));
    QVERIFY(f.form().keyboardDrag());
    QVERIFY(f.landing()->isHidden());
}

void KeyboardAndLanding::keyboardMovesKeepToTheGridAndTheDragBounds_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QPoint>("expected"); // Left, Top

    // corner: topline 0, lefline 0, rigline 50, botline 0 (Top 0..508, Left 8..563)
    // middle: topline 50, lefline 50, rigline 50, botline 0 (Top -50..508, Left -42..563)
    // full:   all margins 0 but botline 50 (Top 0..408, Left 8..663)
    // last:   topline 50, lefline 50, rigline 0, botline 50 (Top -50..408, Left -42..663)
    const QString corner = QStringLiteral("100000000");
    const QString middle = QStringLiteral("000010000");
    const QString full = QStringLiteral("111111111");
    const QString last = QStringLiteral("000000001");
    const QString lefts10 = QStringLiteral("<<<<<<<<<<");
    QTest::newRow("from the tray, down: Left snaps to 561") << corner << "v" << QPoint(561, 51);
    QTest::newRow("from the tray, left") << corner << "<" << QPoint(510, 0);
    QTest::newRow("up refused at topline 0") << corner << "^" << QPoint(561, 0);
    QTest::newRow("right refused at rigline 50") << corner << ">" << QPoint(561, 0);
    QTest::newRow("ten lefts") << corner << lefts10 << QPoint(51, 0);
    QTest::newRow("eleventh left stops at Left 8") << corner << lefts10 + "<" << QPoint(8, 0);
    QTest::newRow("no further than 8") << corner << lefts10 + "<<" << QPoint(8, 0);
    QTest::newRow("back right from 8") << corner << lefts10 + "<>" << QPoint(51, 0);
    QTest::newRow("nine downs") << corner << "vvvvvvvvv" << QPoint(561, 459);
    QTest::newRow("tenth down refused at botline 0") << corner << "vvvvvvvvvv" << QPoint(561, 459);
    QTest::newRow("diagonal keys") << corner << "v<v<" << QPoint(459, 102);
    QTest::newRow("up stops at Top -50 at topline 50") << middle << "^" << QPoint(561, -50);
    QTest::newRow("no further than -50") << middle << "^^" << QPoint(561, -50);
    QTest::newRow("down from -50") << middle << "^v" << QPoint(561, 0);
    QTest::newRow("eleven lefts reach 0 at lefline 50") << middle << lefts10 + "<" << QPoint(0, 0);
    QTest::newRow("twelfth left stops at -42") << middle << lefts10 + "<<" << QPoint(-42, 0);
    QTest::newRow("no further than -42") << middle << lefts10 + "<<<" << QPoint(-42, 0);
    QTest::newRow("eight downs at botline 50") << full << "vvvvvvvv" << QPoint(561, 408);
    QTest::newRow("ninth down refused") << full << "vvvvvvvvv" << QPoint(561, 408);
    QTest::newRow("right at rigline 0") << full << ">" << QPoint(612, 0);
    QTest::newRow("two rights reach 663") << last << ">>" << QPoint(663, 0);
    QTest::newRow("third right refused") << last << ">>>" << QPoint(663, 0);
}

void KeyboardAndLanding::keyboardMovesKeepToTheGridAndTheDragBounds()
{
    QFETCH(QString, cells);
    QFETCH(QString, keys);
    QFETCH(QPoint, expected);
    KeyFixture f(cells.toLatin1().constData());
    f.keys(keys);
    QCOMPARE(f.image()->pos(), expected);
    QVERIFY(f.form().keyboardDrag());
    QVERIFY(!f.s().tik);
    QCOMPARE(f.s().score, 0);
    QVERIFY(f.errors.isEmpty());
}

void KeyboardAndLanding::keyboardDropPlacesAsTheMouseDrop_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("keys");

    QTest::newRow("plain placement, Enter") << "111010000" << emptyBoard << "vv<<<<<<E";
    QTest::newRow("completes row 1, Space") << "110000000" << rowOneOpen << "<<<<<<<<<<<S";
    QTest::newRow("refused on a taken cell") << "110000000" << rowOneOpen << "v<<<<<<<<<<<E";
    QTest::newRow("refused past the board") << "111000000" << emptyBoard << "<E";
    QTest::newRow("figure hanging over the top edge") << "000110110" << emptyBoard << "^<<<<E";
}

void KeyboardAndLanding::keyboardDropPlacesAsTheMouseDrop()
{
    QFETCH(QString, cells);
    QFETCH(QString, board);
    QFETCH(QString, keys);

    KeyFixture byKeys(cells.toLatin1().constData());
    byKeys.board(board.toLatin1().constData());
    byKeys.s().score = 20;
    byKeys.keys(keys.chopped(1));
    const QPoint at = byKeys.image()->pos();
    const tessarin::DropPreview preview = byKeys.game().previewDrop(at.y(), at.x());
    byKeys.keys(keys.right(1));
    QVERIFY(!byKeys.form().keyboardDrag());

    KeyFixture byMouse(cells.toLatin1().constData());
    byMouse.board(board.toLatin1().constData());
    byMouse.s().score = 20;
    const QPoint grab(75, 75);
    QTest::mousePress(byMouse.image(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(byMouse.image(), grab + at - tray);
    QCOMPARE(byMouse.image()->pos(), at);
    QTest::mouseRelease(byMouse.image(), Qt::LeftButton, {}, grab);

    QCOMPARE(boardText(byKeys.s().poligon), boardText(byMouse.s().poligon));
    QCOMPARE(byKeys.s().score, byMouse.s().score);
    QCOMPARE(byKeys.s().maxscore, byMouse.s().maxscore);
    QCOMPARE(figureText(byKeys.s().fig), figureText(byMouse.s().fig));
    QCOMPARE(byKeys.image()->pos(), tray);
    QCOMPARE(byKeys.s().score, 20 + (preview.placement.fits ? preview.points : 0));
    QVERIFY(byKeys.errors.isEmpty());
    QVERIFY(byMouse.errors.isEmpty());
}

void KeyboardAndLanding::escapeSendsTheFigureBackWithoutADrop()
{
    KeyFixture f("100000000");
    f.form().ui().CheckBox3->setChecked(true);
    f.keys(QStringLiteral("vv<<<<"));
    QCOMPARE(f.image()->pos(), QPoint(357, 102));
    QVERIFY(f.landing()->isVisible());
    f.keys(QStringLiteral("X"));
    QCOMPARE(f.image()->pos(), tray);
    QVERIFY(!f.form().keyboardDrag());
    QVERIFY(f.landing()->isHidden());
    QCOMPARE(f.s().poligon[3][8], 0);
    QCOMPARE(f.s().score, 0);
    QCOMPARE(f.s().fig[1][1], 1); // no hand-off
    // A drop from the tray is refused and leaves everything as it is.
    f.keys(QStringLiteral("E"));
    QCOMPARE(f.image()->pos(), tray);
    QCOMPARE(f.s().score, 0);
    QCOMPARE(f.s().fig[1][1], 1);
}

void KeyboardAndLanding::rIsTheRefreshButton()
{
    KeyFixture f("100000000", "011000000");
    f.s().score = 12;
    f.form().ui().CheckBox3->setChecked(true);
    f.keys(QStringLiteral("vv<"));
    f.keys(QStringLiteral("R"));
    QCOMPARE(f.s().score, 7);
    QCOMPARE(f.form().ui().Label5->text(), QStringLiteral("7"));
    QCOMPARE(f.s().fig[1][1], 0); // the next figure is current
    QCOMPARE(f.s().fig[1][2], 1);
    QCOMPARE(f.image()->pos(), tray);
    QVERIFY(!f.form().keyboardDrag());
    QVERIFY(f.landing()->isHidden());

    // A held R and Ctrl+R do not refresh.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"), true);
    QApplication::sendEvent(&f.form(), &held);
    QTest::keyClick(&f.form(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(f.s().score, 7);

    // Refresh below zero: the loss panel, the figure in the tray.
    f.s().score = 3;
    f.keys(QStringLiteral("v<R"));
    QCOMPARE(f.s().score, -2);
    QVERIFY(f.form().ui().Panel1->isVisible());
    QCOMPARE(f.form().ui().Panel1->x(), 0);
    QCOMPARE(f.image()->pos(), tray);
}

void KeyboardAndLanding::keysDoNothingUnderAPanel_data()
{
    QTest::addColumn<QString>("panel");
    QTest::newRow("loss panel") << "loss";
    QTest::newRow("name panel") << "name";
    QTest::newRow("help panel") << "help";
}

void KeyboardAndLanding::keysDoNothingUnderAPanel()
{
    QFETCH(QString, panel);
    KeyFixture f("100000000");
    tessarin::TForm1 &w = f.form();
    f.s().score = 3;
    if (panel == QLatin1String("loss")) {
        w.Image3Click();
        f.s().score = 3; // what the keys could change
        QVERIFY(w.ui().Panel1->isVisible() && w.ui().Panel1->x() == 0);
    } else if (panel == QLatin1String("name")) {
        w.Image4Click();
        QVERIFY(w.ui().Panel2->isVisible());
    } else {
        w.Image5Click();
        QVERIFY(w.ui().Panel3->isVisible());
    }
    QVERIFY(w.panelCoversBoard());
    const QString fig = figureText(f.s().fig);

    // Escape closes the name and help panels (app_shortcuts); the loss panel
    // has no close and takes it like any other key.
    QList<Qt::Key> keys{Qt::Key_Down, Qt::Key_Left, Qt::Key_Return, Qt::Key_Space, Qt::Key_R};
    if (panel == QLatin1String("loss"))
        keys.insert(4, Qt::Key_Escape);
    w.ui().CheckBox2->setFocus();
    for (QWidget *to : {static_cast<QWidget *>(&w), static_cast<QWidget *>(w.ui().CheckBox2)})
        for (Qt::Key key : keys)
            QTest::keyClick(to, key);
    // Keys the panel leaves to its own controls (typing in the name box,
    // moving through the help text) do not play either.
    QWidget *own = panel == QLatin1String("name")   ? static_cast<QWidget *>(w.ui().Edit1)
                   : panel == QLatin1String("help") ? static_cast<QWidget *>(w.ui().Memo1)
                                                    : nullptr;
    if (own) {
        own->setFocus();
        for (Qt::Key key : keys)
            QTest::keyClick(own, key);
        QVERIFY(w.panelCoversBoard());
    }
    QCOMPARE(f.image()->pos(), tray);
    QVERIFY(!w.keyboardDrag());
    QCOMPARE(f.s().score, 3);
    QCOMPARE(figureText(f.s().fig), fig);
    QVERIFY(w.ui().CheckBox2->isChecked()); // Space under the panel toggles nothing

    // Once the panel is gone the keys play again.
    if (panel == QLatin1String("loss"))
        w.Button1Click();
    else if (panel == QLatin1String("name"))
        w.Label11Click();
    else
        w.Label12Click();
    QVERIFY(!w.panelCoversBoard());
    f.keys(QStringLiteral("v"));
    QVERIFY(w.keyboardDrag());
    QVERIFY(f.image()->pos() != tray);
}

void KeyboardAndLanding::panelButtonsTakeTabAndEnter()
{
    KeyFixture f("100000000");
    tessarin::TForm1 &w = f.form();
    f.s().score = 2;
    f.s().poligon[5][5] = 1;
    f.keys(QStringLiteral("R"));
    QVERIFY(w.ui().Panel1->isVisible() && w.ui().Panel1->x() == 0);

    // Tab walks to "New GAME"; Enter presses it.
    w.activateWindow();
    for (int i = 0; i < 8 && QApplication::focusWidget() != w.ui().Button1; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                        Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.ui().Button1);
    QTest::keyClick(w.ui().Button1, Qt::Key_Return);
    QCOMPARE(w.ui().Panel1->x(), 1000);
    QCOMPARE(f.s().score, 0);
    QCOMPARE(f.s().poligon[5][5], 0);

    // The name panel: Enter on a focused START starts a new game.
    f.s().poligon[5][5] = 1;
    w.Image4Click();
    w.ui().Edit1->setText(QStringLiteral("ann"));
    w.ui().Button3->setFocus();
    QTest::keyClick(w.ui().Button3, Qt::Key_Enter);
    QVERIFY(w.ui().Panel2->isHidden());
    QCOMPARE(f.s().poligon[5][5], 0);
    QVERIFY(f.errors.isEmpty());
}

// A focused check box keeps its own key, Space, which ticks it and leaves the
// figure where it is; the arrows and Enter still play.
void KeyboardAndLanding::focusedCheckBoxKeepsSpaceAndLeavesTheOtherKeys_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("Sound effects") << QStringLiteral("CheckBox2");
    QTest::newRow("Stay On Top") << QStringLiteral("CheckBox1");
    QTest::newRow("Show landing") << QStringLiteral("CheckBox3");
}

void KeyboardAndLanding::focusedCheckBoxKeepsSpaceAndLeavesTheOtherKeys()
{
    QFETCH(QString, box);
    KeyFixture f("100000000");
    tessarin::TForm1 &w = f.form();
    auto *c = w.findChild<QCheckBox *>(box);
    QVERIFY(c);
    const bool before = c->isChecked();
    w.activateWindow();
    c->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), c);
    // Keys go in through the window, as a keyboard's do.
    QTest::keyClick(w.windowHandle(), Qt::Key_Down);
    QTest::keyClick(w.windowHandle(), Qt::Key_Left);
    QCOMPARE(f.image()->pos(), QPoint(510, 51));
    QVERIFY(w.keyboardDrag());

    QTest::keyClick(w.windowHandle(), Qt::Key_Space);
    QCOMPARE(c->isChecked(), !before);
    QCOMPARE(f.image()->pos(), QPoint(510, 51));
    QVERIFY(w.keyboardDrag());
    QTest::keyClick(w.windowHandle(), Qt::Key_Space);
    QCOMPARE(c->isChecked(), before);
    QCOMPARE(QApplication::focusWidget(), c);

    QTest::keyClick(w.windowHandle(), Qt::Key_Return); // drops (refused: past the board)
    QCOMPARE(f.image()->pos(), tray);
    QVERIFY(!w.keyboardDrag());
    QCOMPARE(c->isChecked(), before);
    QVERIFY(f.errors.isEmpty());
}

void KeyboardAndLanding::keysAreIgnoredDuringAMouseDrag()
{
    KeyFixture f("100000000");
    f.s().score = 10;
    QTest::mousePress(f.image(), Qt::LeftButton, {}, QPoint(25, 25));
    f.keys(QStringLiteral("v<ERX"));
    QCOMPARE(f.image()->pos(), tray);
    QVERIFY(f.s().tik);
    QCOMPARE(f.s().score, 10);
    QTest::mouseRelease(f.image(), Qt::LeftButton, {}, QPoint(25, 25));
    QVERIFY(!f.s().tik);
}

// The keys alone, with "Show landing" ticked: each drop does exactly what the
// overlay showed before it, refreshes lead at last to a loss, and Tab and
// Enter start the next game.
void KeyboardAndLanding::aWholeGameWithTheKeyboardAlone()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    w.ui().CheckBox3->setChecked(true);
    int drops = 0;
    int refreshes = 0;
    for (int turn = 0; turn < 400 && drops < 60 && !w.panelCoversBoard(); ++turn) {
        // The first keyboard position where the figure lands, nearest the
        // board's top-left corner.
        const auto positions = keyboardPositions(f.game(), {tray.y(), tray.x()});
        QString path;
        bool found = false;
        for (const auto &[pos, keys] : positions) {
            if (f.game().testPlacement(pos.first, pos.second).fits) {
                path = keys;
                found = true;
                break;
            }
        }
        if (!found) {
            QTest::keyClick(&w, Qt::Key_R);
            ++refreshes;
            continue;
        }
        for (QChar k : path)
            QTest::keyClick(&w, KeyFixture::keyOf(k));
        QVERIFY(w.ui().landing->isVisible() || path.isEmpty());
        const tessarin::DropPreview shown = w.ui().landing->preview();
        QVERIFY(shown.placement.fits);
        QString expected = boardText(f.s().poligon);
        const auto at = [](int r, int c) { return (r - 1) * 10 + (c - 1); };
        for (const auto &[r, c] : cellsOf(shown.placement))
            expected[at(r, c)] = QLatin1Char('1');
        const int score = f.s().score;
        QTest::keyClick(&w, Qt::Key_Return);
        ++drops;
        QCOMPARE(f.s().score, score + shown.points);
        for (int i = 1; i <= shown.lines.count_gorizontal; ++i)
            for (int c = 1; c <= 10; ++c)
                expected[at(shown.lines.gorizontal[static_cast<std::size_t>(i)], c)] =
                    QLatin1Char('0');
        for (int i = 1; i <= shown.lines.count_vertikal; ++i)
            for (int r = 1; r <= 10; ++r)
                expected[at(r, shown.lines.vertikal[static_cast<std::size_t>(i)])] =
                    QLatin1Char('0');
        QCOMPARE(boardText(f.s().poligon), expected);
        QVERIFY(w.ui().landing->isHidden());
    }
    QCOMPARE(drops, 60);
    // Then refresh until the score runs out.
    for (int i = 0; i < 2000 && !w.panelCoversBoard(); ++i) {
        QTest::keyClick(&w, Qt::Key_R);
        ++refreshes;
    }
    QVERIFY(w.ui().Panel1->isVisible() && w.ui().Panel1->x() == 0);
    QVERIFY(f.s().score < 0);

    w.activateWindow();
    for (int i = 0; i < 8 && QApplication::focusWidget() != w.ui().Button1; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                        Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w.ui().Panel1->x(), 1000);
    QCOMPARE(f.s().score, 0);
    QVERIFY(f.errors.isEmpty());
}

void KeyboardAndLanding::overlayMarksTheLastRowAndColumnAcrossTheBoard()
{
    // A drop on cell [10, 10] that fills row 10 and column 10: the board is
    // 10 x 10 cells of 50 pixels, so the row is the band 450..499 down and
    // 0..499 across, the column the same turned, and the overlay's strips
    // beyond the board (it is as large as the board image, 703 x 513) stay clear.
    tessarin::LandingOverlay overlay(QStringLiteral("landing"), nullptr);
    overlay.resize(703, 513);
    tessarin::DropPreview p;
    p.placement.colpos = 1;
    p.placement.apos[1] = 10;
    p.placement.bpos[1] = 10;
    p.lines.count_gorizontal = 1;
    p.lines.gorizontal[1] = 10;
    p.lines.count_vertikal = 1;
    p.lines.vertikal[1] = 10;
    p.points = 10;
    overlay.setPreview(p, tessarin::BoardGeometry{});
    const QImage pixels = overlayPixels(&overlay);
    for (const QPoint inside : {QPoint(0, 450), QPoint(0, 499), QPoint(449, 475), QPoint(450, 0),
                                QPoint(499, 0), QPoint(475, 449), QPoint(475, 475)})
        QVERIFY2(alphaAt(pixels, inside.x(), inside.y()) > 0,
                 qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
    for (const QPoint outside :
         {QPoint(0, 449), QPoint(0, 500), QPoint(449, 0), QPoint(500, 0), QPoint(500, 475),
          QPoint(475, 500), QPoint(600, 475), QPoint(475, 505)})
        QCOMPARE(alphaAt(pixels, outside.x(), outside.y()), 0);
    // The landing cell's outline sits inside the cell [10, 10].
    QCOMPARE(QColor(pixels.pixel(451, 451)).rgb(), tessarin::LandingOverlay::cellOutline().rgb());
}

QTEST_MAIN(KeyboardAndLanding)
#include "app_keyboard_and_landing.moc"
