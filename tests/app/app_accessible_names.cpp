// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the window: names, roles and descriptions of
// the controls, names of the board and the figures that follow the game, the
// announcements of score, record and level, and the press action of the
// pictures and labels that take clicks. The pixels are not touched.
#include "formfixture.h"
#include "gridtext.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using tessarin::TForm1;

namespace {

const QPoint tray(558, 0);

QAccessibleInterface *accessible(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        qFatal("no accessible interface");
    return iface;
}

QString nameOf(QWidget *w)
{
    return accessible(w)->text(QAccessible::Name);
}

// The window activated with a known game.
struct GameFixture : FormFixture
{
    GameFixture(const QStringList &board, const char *fig, const char *next)
    {
        showAndActivate();
        setBoard(s().poligon, board);
        setFigure(s().fig, fig);
        setFigure(s().fig2, next);
        game().set_margins();
        form().draw_poligon();
        form().draw_fig();
        form().malpredfig();
        form().ui().Image2->move(tray);
    }
};

// 23 cells filled: row 1 full but for column 10, rows 2 to 3 with some.
const QStringList board23{
    "1111111110", // 9
    "1100000001", // 3
    "0000000000", //
    "0000000000", //
    "0010000000", // 1
    "0000000000", //
    "1111111111", // 10
    "0000000000", //
    "0000000000", //
    "0000000000", //
};

} // namespace

class AccessibleNames : public QObject
{
    Q_OBJECT
private slots:
    void controlsHaveNamesRolesAndDescriptions_data();
    void controlsHaveNamesRolesAndDescriptions();
    void boardAndFiguresAreDescribedInWords();
    void namesAndValuesFollowAPlacement();
    void picturesArePressedAsTheMouseClicksThem();
    void designedTextsStayAsTheyAre();
};

void AccessibleNames::controlsHaveNamesRolesAndDescriptions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("described");

    const int button = QAccessible::Button;
    QTest::newRow("refresh") << "Image3"
                             << "Refresh: next figure for 5 points" << button << true;
    QTest::newRow("NEW badge") << "Image4"
                               << "New game" << button << true;
    QTest::newRow("information") << "Image5"
                                 << "Help" << button << true;
    QTest::newRow("board") << "Image1"
                           << "Board, 10 by 10, 0 cells filled" << int(QAccessible::Graphic)
                           << true;
    QTest::newRow("score") << "Label5"
                           << "Score: 0" << int(QAccessible::StaticText) << false;
    QTest::newRow("record") << "Label7"
                            << "Record: 0" << int(QAccessible::StaticText) << false;
    QTest::newRow("level") << "Label9"
                           << "Level: 0 of 12" << int(QAccessible::StaticText) << false;
    QTest::newRow("stay on top") << "CheckBox1"
                                 << "Stay On Top" << int(QAccessible::CheckBox) << true;
    QTest::newRow("sound") << "CheckBox2"
                           << "Sound effects" << int(QAccessible::CheckBox) << true;
    QTest::newRow("loss panel") << "Panel1"
                                << "Game lost" << -1 << false;
    QTest::newRow("New GAME") << "Button1"
                              << "New GAME" << button << true;
    QTest::newRow("name panel") << "Panel2"
                                << "New game" << -1 << false;
    QTest::newRow("name box") << "Edit1"
                              << "Your name" << int(QAccessible::EditableText) << true;
    QTest::newRow("START") << "Button3"
                           << "START" << button << true;
    QTest::newRow("close name panel") << "Label11"
                                      << "Close" << button << true;
    QTest::newRow("help panel") << "Panel3"
                                << "Help" << -1 << false;
    QTest::newRow("close help") << "Label12"
                                << "Close" << button << true;
    QTest::newRow("eng") << "Label2"
                         << "English" << button << true;
    QTest::newRow("ukr") << "Label3"
                         << "Ukrainian" << button << true;
    QTest::newRow("help text") << "Memo1"
                               << "How to play" << int(QAccessible::EditableText) << false;
}

void AccessibleNames::controlsHaveNamesRolesAndDescriptions()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(bool, described);

    FormFixture f;
    f.showAndActivate();
    // A fresh game: empty board, score, record and level 0.
    f.s().score = 0;
    f.s().maxscore = 0;
    f.game().newgame();
    QWidget *w = f.form().findChild<QWidget *>(control);
    QVERIFY(w);
    QAccessibleInterface *iface = accessible(w);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (role >= 0)
        QCOMPARE(int(iface->role()), role);
    if (described)
        QVERIFY2(!iface->text(QAccessible::Description).isEmpty(), qPrintable(control));
    // Reachable from the window, as a screen reader walks the tree.
    QAccessibleInterface *parent = iface->parent();
    QVERIFY(parent);
    QVERIFY(parent->indexOfChild(iface) >= 0);
}

void AccessibleNames::boardAndFiguresAreDescribedInWords()
{
    GameFixture f(board23, "110100000", "111010000");
    const tessarin::FormControls &ui = f.form().ui();
    QCOMPARE(nameOf(ui.Image1), QStringLiteral("Board, 10 by 10, 23 cells filled"));
    QCOMPARE(accessible(ui.Image1)->text(QAccessible::Description),
             QStringLiteral("Filled: row 1 columns 1, 2, 3, 4, 5, 6, 7, 8 and 9; row 2 columns "
                            "1, 2 and 10; row 5 column 3; row 7 columns 1, 2, 3, 4, 5, 6, 7, 8, "
                            "9 and 10"));
    QCOMPARE(nameOf(ui.Image2),
             QStringLiteral("Figure to place: 3 cells: top row left and middle; middle row left"));
    QCOMPARE(int(accessible(ui.Image2)->role()), int(QAccessible::Graphic));
    QCOMPARE(nameOf(ui.Image6),
             QStringLiteral("Next figure: 4 cells: top row left, middle and right; middle row "
                            "middle"));

    // One cell, and an empty grid (the next figure before the first load).
    setFigure(f.s().fig, "000010000");
    setFigure(f.s().fig2, "000000000");
    f.form().draw_fig();
    f.form().malpredfig();
    QCOMPARE(nameOf(ui.Image2), QStringLiteral("Figure to place: 1 cell: middle row middle"));
    QCOMPARE(nameOf(ui.Image6), QStringLiteral("Next figure: none"));

    // An empty board.
    f.game().newgame();
    QCOMPARE(nameOf(ui.Image1), QStringLiteral("Board, 10 by 10, 0 cells filled"));
    QCOMPARE(accessible(ui.Image1)->text(QAccessible::Description),
             QStringLiteral("All cells free"));
}

void AccessibleNames::namesAndValuesFollowAPlacement()
{
    // Row 1 lacks its first two cells: the figure "110000000" dropped at the
    // top left completes it, 2 points.
    GameFixture f({"0011111111", "0000000000", "0000000000", "0000000000", "0000000000",
                   "0000000000", "0000000000", "0000000000", "0000000000", "0000000000"},
                  "110000000", "100000000");
    const tessarin::FormControls &ui = f.form().ui();
    f.s().score = 98;
    f.s().maxscore = 99;
    f.form().showScore(98);
    f.form().showRecord(99);
    QCOMPARE(nameOf(ui.Label5), QStringLiteral("Score: 98"));
    QCOMPARE(nameOf(ui.Image1), QStringLiteral("Board, 10 by 10, 8 cells filled"));

    const QPoint grab(25, 25);
    QTest::mousePress(ui.Image2, Qt::LeftButton, {}, grab);
    QTest::mouseMove(ui.Image2, grab + QPoint(8 - tray.x(), 0));
    QCOMPARE(ui.Image2->pos(), QPoint(8, 0));
    QTest::mouseRelease(ui.Image2, Qt::LeftButton, {}, grab);
    QCOMPARE(f.s().score, 100);
    QVERIFY(f.errors.isEmpty());

    // Score, record and level: their names and values follow. (The events
    // that announce them reach a screen reader over AT-SPI: tests/e2e.)
    QCOMPARE(nameOf(ui.Label5), QStringLiteral("Score: 100"));
    QCOMPARE(nameOf(ui.Label7), QStringLiteral("Record: 100"));
    QCOMPARE(nameOf(ui.Label9), QStringLiteral("Level: 1 of 12"));
    QCOMPARE(accessible(ui.Label5)->valueInterface()->currentValue().toInt(), 100);
    QCOMPARE(accessible(ui.Label9)->valueInterface()->currentValue().toInt(), 1);
    // The cleared row leaves the board empty; the next figure is in the tray.
    QCOMPARE(nameOf(ui.Image1), QStringLiteral("Board, 10 by 10, 0 cells filled"));
    QCOMPARE(nameOf(ui.Image2), QStringLiteral("Figure to place: 1 cell: top row left"));
    QVERIFY(nameOf(ui.Image6).startsWith(QStringLiteral("Next figure: ")));

    // One point more.
    QTest::mousePress(ui.Image2, Qt::LeftButton, {}, grab);
    QTest::mouseMove(ui.Image2, grab + QPoint(8 - tray.x(), 0));
    QTest::mouseRelease(ui.Image2, Qt::LeftButton, {}, grab);
    QCOMPARE(f.s().score, 101);
    QCOMPARE(nameOf(ui.Label5), QStringLiteral("Score: 101"));
    QCOMPARE(accessible(ui.Label7)->valueInterface()->currentValue().toInt(), 101);
    QCOMPARE(nameOf(ui.Label9), QStringLiteral("Level: 1 of 12"));
    QCOMPARE(nameOf(ui.Image1), QStringLiteral("Board, 10 by 10, 1 cell filled"));
    QCOMPARE(accessible(ui.Image1)->text(QAccessible::Description),
             QStringLiteral("Filled: row 1 column 1"));

    // A negative score reads with its sign.
    f.s().score = -4;
    f.form().showScore(-4);
    QCOMPARE(nameOf(ui.Label5), QStringLiteral("Score: -4"));
    QCOMPARE(accessible(ui.Label5)->valueInterface()->currentValue().toInt(), -4);
}

void AccessibleNames::picturesArePressedAsTheMouseClicksThem()
{
    GameFixture f(QStringList(10, QStringLiteral("0000000000")), "100000000", "100000000");
    const tessarin::FormControls &ui = f.form().ui();
    auto press = [](QWidget *w) {
        QAccessibleActionInterface *actions = accessible(w)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The click runs after the request that asked for it has returned.
        QCoreApplication::processEvents();
    };

    press(ui.Image4);
    QVERIFY(ui.Panel2->isVisible());
    press(ui.Label11);
    QVERIFY(ui.Panel2->isHidden());

    press(ui.Image5);
    QVERIFY(ui.Panel3->isVisible());
    press(ui.Label3);
    QCOMPARE(ui.Label13->text(), QStringLiteral("Як грати в гру Tessarin"));
    press(ui.Label2);
    QCOMPARE(ui.Label13->text(), QStringLiteral("How to play the game Tessarin"));
    // Under the help panel the pictures cannot be reached.
    press(ui.Image4);
    QVERIFY(ui.Panel2->isHidden());
    press(ui.Label12);
    QVERIFY(ui.Panel3->isHidden());

    // Refresh: 5 points for the next figure.
    f.s().score = 12;
    press(ui.Image3);
    QCOMPARE(f.s().score, 7);
    // Under the loss panel nothing but its button is reached.
    f.s().score = 2;
    press(ui.Image3);
    QVERIFY(ui.Panel1->isVisible());
    press(ui.Image3);
    press(ui.Image5);
    QCOMPARE(f.s().score, -3);
    QVERIFY(ui.Panel3->isHidden());
    // Board and figures are pictures, not buttons.
    for (QWidget *w : {static_cast<QWidget *>(ui.Image1), static_cast<QWidget *>(ui.Image2),
                       static_cast<QWidget *>(ui.Image6)})
        QVERIFY(!accessible(w)->actionInterface() ||
                !accessible(w)->actionInterface()->actionNames().contains(
                    QAccessibleActionInterface::pressAction()));
    QVERIFY(f.errors.isEmpty());
}

void AccessibleNames::designedTextsStayAsTheyAre()
{
    // Names are metadata: the captions, tooltips and sizes the player sees
    // are the designed ones.
    GameFixture f(board23, "110100000", "111010000");
    const tessarin::FormControls &ui = f.form().ui();
    QCOMPARE(ui.Label5->text(), QString::number(f.s().score));
    QCOMPARE(ui.Label9->text(), QString::number(f.s().level));
    QCOMPARE(ui.Label10->text(), QStringLiteral("You\u043A name"));
    QCOMPARE(ui.Label11->text(), QStringLiteral("close"));
    QCOMPARE(ui.Label2->text(), QStringLiteral("eng"));
    QCOMPARE(ui.Label3->text(), QStringLiteral("ukr"));
    QVERIFY(ui.Image3->toolTip().isEmpty());
    QVERIFY(ui.Image4->toolTip().isEmpty());
    QCOMPARE(ui.Image3->geometry(), QRect(518, 3, 32, 32));
    QCOMPARE(ui.Image2->geometry(), QRect(558, 0, 150, 150));
    QCOMPARE(f.form().windowTitle(), QStringLiteral("Tessarin v 1.2"));
}

QTEST_MAIN(AccessibleNames)
#include "app_accessible_names.moc"
