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
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
        game().setMargins();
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
    void panelsTakeTheKeyboardAndGiveItBack_data();
    void panelsTakeTheKeyboardAndGiveItBack();
    void helpLabelsArePressedByEnterAndSpace();
    void hiddenAndRestingPanelsAreNotShowing();
    void actionsDoOnlyWhatAClickCould();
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
    QTest::newRow("window") << "Form1"
                            << "Tessarin v 1.2" << int(QAccessible::Window) << false;
    QTest::newRow("stay on top") << "CheckBox1"
                                 << "Stay On Top" << int(QAccessible::CheckBox) << true;
    QTest::newRow("sound") << "CheckBox2"
                           << "Sound effects" << int(QAccessible::CheckBox) << true;
    QTest::newRow("loss panel") << "Panel1"
                                << "You LOST!" << int(QAccessible::Pane) << false;
    QTest::newRow("New GAME") << "Button1"
                              << "New GAME" << button << true;
    QTest::newRow("name panel") << "Panel2"
                                << "New game" << int(QAccessible::Pane) << false;
    QTest::newRow("name box") << "Edit1"
                              << "Your name" << int(QAccessible::EditableText) << true;
    QTest::newRow("START") << "Button3"
                           << "START" << button << true;
    QTest::newRow("close name panel") << "Label11"
                                      << "Close" << button << true;
    QTest::newRow("help panel") << "Panel3"
                                << "Help" << int(QAccessible::Pane) << false;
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
    QWidget *w =
        control == QLatin1String("Form1") ? &f.form() : f.form().findChild<QWidget *>(control);
    QVERIFY(w);
    QAccessibleInterface *iface = accessible(w);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (role >= 0)
        QCOMPARE(int(iface->role()), role);
    if (described)
        QVERIFY2(!iface->text(QAccessible::Description).isEmpty(), qPrintable(control));
    // Reachable from the window, as a screen reader walks the tree.
    if (w->isWindow())
        return;
    QAccessibleInterface *parent = iface->parent();
    QVERIFY(parent);
    QVERIFY(parent->indexOfChild(iface) >= 0);
}

void AccessibleNames::boardAndFiguresAreDescribedInWords()
{
    GameFixture f(board23, "110100000", "111010000");
    const tessarin::FormControls &ui = f.form().ui();
    QCOMPARE(nameOf(ui.Image1), QStringLiteral("Board, 10 by 10, 23 cells filled"));
    // The filled cells row by row, on the key B (said through the board).
    QTest::keyClick(ui.Image1, Qt::Key_B);
    QCOMPARE(accessible(ui.Image1)->text(QAccessible::Description),
             QStringLiteral("Board, 23 cells filled. Row 1: 1, 2, 3, 4, 5, 6, 7, 8, 9. Row 2: "
                            "1, 2, 10. Row 3 empty. Row 4 empty. Row 5: 3. Row 6 empty. Row 7 "
                            "full. Row 8 empty. Row 9 empty. Row 10 empty."));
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
    // Read-only: no value a screen reader could step, no action.
    for (QWidget *label : {static_cast<QWidget *>(ui.Label5), static_cast<QWidget *>(ui.Label7),
                           static_cast<QWidget *>(ui.Label9)}) {
        QVERIFY(!accessible(label)->valueInterface());
        QVERIFY(!accessible(label)->actionInterface() ||
                accessible(label)->actionInterface()->actionNames().isEmpty());
    }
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
    QCOMPARE(nameOf(ui.Label9), QStringLiteral("Level: 1 of 12"));
    QCOMPARE(nameOf(ui.Image1), QStringLiteral("Board, 10 by 10, 1 cell filled"));

    // A negative score reads with its sign.
    f.s().score = -4;
    f.form().showScore(-4);
    QCOMPARE(nameOf(ui.Label5), QStringLiteral("Score: -4"));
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

void AccessibleNames::panelsTakeTheKeyboardAndGiveItBack_data()
{
    QTest::addColumn<QString>("panel");
    // The controls Tab goes round, by object name, the first taking the
    // keyboard as the panel opens.
    QTest::addColumn<QStringList>("round");

    QTest::newRow("loss") << "loss" << QStringList{"Button1"};
    QTest::newRow("name") << "name" << QStringList{"Edit1", "Button3", "Label11"};
    // "eng" is disabled while the English text is shown.
    QTest::newRow("help") << "help" << QStringList{"Memo1", "Label3", "Label12"};
    QTest::newRow("help over the name panel")
        << "help over name" << QStringList{"Memo1", "Label3", "Label12"};
}

void AccessibleNames::panelsTakeTheKeyboardAndGiveItBack()
{
    QFETCH(QString, panel);
    QFETCH(QStringList, round);

    GameFixture f(QStringList(10, QStringLiteral("0000000000")), "100000000", "100000000");
    TForm1 &w = f.form();
    const tessarin::FormControls &ui = w.ui();
    QCOMPARE(QApplication::focusWidget(), ui.Image1);
    if (panel == QLatin1String("loss")) {
        f.s().score = 2;
        w.Image3Click();
    } else if (panel == QLatin1String("name")) {
        w.Image4Click();
    } else {
        if (panel == QLatin1String("help over name"))
            w.Image4Click();
        w.Image5Click();
    }
    auto focusName = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    QCOMPARE(focusName(), round.first());

    // Tab and Shift+Tab go round the panel's controls, nothing under it.
    QStringList forward;
    for (int i = 0; i < round.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focusName();
    }
    QCOMPARE(forward, QStringList(round.mid(1) + round.mid(0, 1)));
    QStringList backward;
    for (int i = 0; i < round.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward << focusName();
    }
    QStringList expectedBack;
    for (qsizetype i = round.size() - 1; i >= 0; --i)
        expectedBack << round[i];
    QCOMPARE(backward, expectedBack);

    // Closing gives the keyboard back: to the play, or to the panel below.
    if (panel == QLatin1String("loss")) {
        QTest::keyClick(ui.Button1, Qt::Key_Return);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (panel == QLatin1String("help over name")) {
            QCOMPARE(focusName(), QStringLiteral("Edit1"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    }
    QVERIFY(!w.panelCoversBoard());
    QCOMPARE(QApplication::focusWidget(), ui.Image1);
    QVERIFY(f.errors.isEmpty());
}

void AccessibleNames::helpLabelsArePressedByEnterAndSpace()
{
    GameFixture f(QStringList(10, QStringLiteral("0000000000")), "100000000", "100000000");
    TForm1 &w = f.form();
    const tessarin::FormControls &ui = w.ui();
    w.Image5Click();
    QCOMPARE(QApplication::focusWidget(), ui.Memo1);
    QTest::keyClick(ui.Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.Label3);
    // Space on "ukr": the Ukrainian text, and the keyboard goes on in it
    // ("ukr" is disabled now).
    QTest::keyClick(ui.Label3, Qt::Key_Space);
    QCOMPARE(ui.Label13->text(), QStringLiteral("Як грати в гру Tessarin"));
    QCOMPARE(QApplication::focusWidget(), ui.Memo1);
    QTest::keyClick(ui.Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.Label2);
    QTest::keyClick(ui.Label2, Qt::Key_Return);
    QCOMPARE(ui.Label13->text(), QStringLiteral("How to play the game Tessarin"));
    QCOMPARE(ui.Memo1->toPlainText().split(QLatin1Char('\n')).size(), 11);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.Label12);
    QTest::keyClick(ui.Label12, Qt::Key_Space);
    QVERIFY(ui.Panel3->isHidden());
    QCOMPARE(QApplication::focusWidget(), ui.Image1);

    // The name panel's "close" too.
    w.Image4Click();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.Label11);
    QTest::keyClick(ui.Label11, Qt::Key_Enter);
    QVERIFY(ui.Panel2->isHidden());
    QCOMPARE(QApplication::focusWidget(), ui.Image1);
    QVERIFY(f.errors.isEmpty());
}

void AccessibleNames::hiddenAndRestingPanelsAreNotShowing()
{
    GameFixture f(QStringList(10, QStringLiteral("0000000000")), "100000000", "100000000");
    TForm1 &w = f.form();
    const tessarin::FormControls &ui = w.ui();
    auto showing = [](QWidget *widget) { return !accessible(widget)->state().invisible; };

    // At rest (Left 1000) the loss panel and its controls are out of sight.
    QVERIFY(ui.Panel1->isVisible());
    QCOMPARE(ui.Panel1->x(), 1000);
    for (QWidget *widget : {static_cast<QWidget *>(ui.Panel1), static_cast<QWidget *>(ui.Label1),
                            static_cast<QWidget *>(ui.Button1), static_cast<QWidget *>(ui.Panel2),
                            static_cast<QWidget *>(ui.Button3), static_cast<QWidget *>(ui.Panel3),
                            static_cast<QWidget *>(ui.Label12)})
        QVERIFY2(!showing(widget), qPrintable(widget->objectName()));
    QVERIFY(showing(ui.Image1));
    QVERIFY(showing(ui.CheckBox1));

    f.s().score = 2;
    w.Image3Click();
    QVERIFY(showing(ui.Panel1));
    QVERIFY(showing(ui.Button1));
    w.Button1Click();
    QVERIFY(!showing(ui.Panel1));
    w.Image4Click();
    QVERIFY(showing(ui.Panel2));
    QVERIFY(showing(ui.Button3));
    w.Label11Click();
    QVERIFY(!showing(ui.Panel2));
}

void AccessibleNames::actionsDoOnlyWhatAClickCould()
{
    GameFixture f(QStringList(10, QStringLiteral("0000000000")), "100000000", "100000000");
    TForm1 &w = f.form();
    const tessarin::FormControls &ui = w.ui();
    auto run = [](QWidget *widget, const QString &action) {
        QAccessibleActionInterface *actions = accessible(widget)->actionInterface();
        QVERIFY(actions);
        QVERIFY2(actions->actionNames().contains(action), qPrintable(widget->objectName()));
        actions->doAction(action);
        QCoreApplication::processEvents();
    };
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString setFocus = QAccessibleActionInterface::setFocusAction();

    // Toggle on "Stay On Top" changes the stacking as a click does.
    run(ui.CheckBox1, toggle);
    QVERIFY(ui.CheckBox1->isChecked());
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(accessible(ui.CheckBox1)->state().checked);
    run(ui.CheckBox1, toggle);
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // START under the help panel is refused, and so is anything under it.
    w.Image4Click();
    w.ui().Edit1->setText(QStringLiteral("ann"));
    f.s().poligon[5][5] = 1;
    w.Image5Click();
    run(ui.Button3, press);
    QVERIFY(ui.Panel2->isVisible());
    QCOMPARE(f.s().poligon[5][5], 1);
    run(ui.CheckBox1, toggle);
    QVERIFY(!ui.CheckBox1->isChecked());
    run(ui.CheckBox2, setFocus);
    QCOMPARE(QApplication::focusWidget(), ui.Memo1);
    // The name box lies under the help too: a SetFocus there (Qt's own, not
    // the window's) leaves the keyboard in the help.
    accessible(ui.Edit1)->actionInterface()->doAction(setFocus);
    QCOMPARE(QApplication::focusWidget(), ui.Memo1);
    // Once the help is closed START is reached and starts the game.
    w.Label12Click();
    run(ui.Button3, press);
    QVERIFY(ui.Panel2->isHidden());
    QCOMPARE(f.s().poligon[5][5], 0);

    // Under the loss panel only "New GAME" is pressed.
    f.s().score = 2;
    w.Image3Click();
    run(ui.CheckBox2, toggle);
    QVERIFY(ui.CheckBox2->isChecked());
    run(ui.Button1, press);
    QCOMPARE(ui.Panel1->x(), 1000);

    // Captions and values offer nothing to run.
    for (QWidget *label : {static_cast<QWidget *>(ui.Label4), static_cast<QWidget *>(ui.Label5),
                           static_cast<QWidget *>(ui.Label14), static_cast<QWidget *>(ui.Label1)}) {
        QAccessibleActionInterface *actions = accessible(label)->actionInterface();
        QVERIFY2(!actions || actions->actionNames().isEmpty(), qPrintable(label->objectName()));
    }
    QVERIFY(f.errors.isEmpty());
}

QTEST_MAIN(AccessibleNames)
#include "app_accessible_names.moc"
