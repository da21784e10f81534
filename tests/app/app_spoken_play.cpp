// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play for a screen reader: the board holds the keyboard, and what each
// key did is said as the focus of a line inside it. Read here from the
// accessible tree; Orca's own speech of a whole game is checked in tests/e2e
// (test_orca_speech.py).
#include "formfixture.h"

#include "app/speechoptions.h"
#include "gridtext.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"
#include "game/catalogue.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Every line said, in order.
QStringList said;

QAccessibleInterface *accessible(QObject *o)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
    if (!iface)
        qFatal("no accessible interface");
    return iface;
}

struct SpeechFixture : FormFixture
{
    SpeechFixture(const char *board, const char *fig, const char *next, int score, int record)
    {
        showAndActivate();
        setBoard(s().poligon, board);
        setFigure(s().fig, fig);
        setFigure(s().fig2, next);
        s().score = score;
        s().maxscore = record;
        s().level = tessarin::level_for_score(score);
        game().setMargins();
        form().draw_poligon();
        form().draw_fig();
        form().showScore(score);
        form().showRecord(record);
        form().showLevel(s().level);
        form().ui().Image2->move(558, 0);
        said.clear();
    }

    // The board's line that holds the focus inside it: the one said last,
    // while the board has the keyboard. (Offscreen, no accessibility event
    // goes out; what a screen reader is given to say is this focus.)
    QAccessibleInterface *currentLine()
    {
        QAccessibleInterface *board = accessible(form().ui().Image1);
        for (int i = 0; i < board->childCount(); ++i)
            if (board->child(i)->state().focused)
                return board->child(i);
        return nullptr;
    }

    // Keys as characters: < > ^ v arrows, E Enter, X Escape, R refresh,
    // H hint, B board, S score, F figures, D brief or full speech.
    void keys(const QString &keys, bool autoRepeat = false)
    {
        for (QChar k : keys) {
            const QAccessibleInterface *before = currentLine();
            QKeyEvent press(QEvent::KeyPress, keyOf(k), Qt::NoModifier, QString(), autoRepeat);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
            // Something is said when another line takes the focus (the two
            // lines take turns).
            if (QAccessibleInterface *line = currentLine(); line && line != before)
                said << line->text(QAccessible::Name);
        }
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
        case 'X':
            return Qt::Key_Escape;
        case 'R':
            return Qt::Key_R;
        case 'H':
            return Qt::Key_H;
        case 'B':
            return Qt::Key_B;
        case 'S':
            return Qt::Key_S;
        case 'F':
            return Qt::Key_F;
        case 'D':
            return Qt::Key_D;
        }
        qFatal("unknown key");
    }
};

const char *const emptyBoard = "0000000000"
                               "0000000000"
                               "0000000000"
                               "0000000000"
                               "0000000000"
                               "0000000000"
                               "0000000000"
                               "0000000000"
                               "0000000000"
                               "0000000000";
// Row 1 wants columns 1 and 2.
const char *const rowWantsTwo = "0011111111"
                                "0000000000"
                                "0000000000"
                                "0000000000"
                                "0000000000"
                                "0000000000"
                                "0000000000"
                                "0000000000"
                                "0000000000"
                                "0000000000";
// Row 1 wants columns 9 and 10, column 10 wants row 1.
const char *const twoLinesAtTheCorner = "1111111100"
                                        "0000000001"
                                        "0000000001"
                                        "0000000001"
                                        "0000000001"
                                        "0000000001"
                                        "0000000001"
                                        "0000000001"
                                        "0000000001"
                                        "0000000001";

} // namespace

class SpokenPlay : public QObject
{
    Q_OBJECT
private slots:
    void eachKeyIsSaid_data();
    void eachKeyIsSaid();
    void boardHoldsTheKeyboardInPlay();
    void heldArrowAtTheEdgeSaysNothingMore();
    void theSameWordsTwiceAreSaidTwice();
    void aNewRecordIsSaidOnceAGame();
    void lossMovesTheKeyboardToNewGame();
    void detailIsKeptInTheOptionsFile();
    void aLostGameSaysItsFinalScore();
    void aPanelOpenedAndClosedSaysNothingAgain_data();
    void aPanelOpenedAndClosedSaysNothingAgain();
};

void SpokenPlay::eachKeyIsSaid_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("keys");
    // The last line said, or its beginning where it ends in a figure drawn
    // at random.
    QTest::addColumn<QString>("words");

    const QString pair = QStringLiteral("110000000");
    QTest::newRow("from the tray, beside the board") << emptyBoard << pair << 7 << 20 << "<"
                                                     << "Off the board";
    QTest::newRow("one cell over the board") << emptyBoard << pair << 7 << 20 << "<<"
                                             << "Partly off the board, row 1, column 10";
    QTest::newRow("fits") << emptyBoard << pair << 7 << 20 << "<<<v"
                          << "Fits, row 2, columns 9 to 10: 1 point";
    QTest::newRow("blocked") << rowWantsTwo << pair << 7 << 20 << "<<<"
                             << "Blocked, row 1, columns 9 to 10";
    QTest::newRow("fits and clears a line")
        << rowWantsTwo << pair << 7 << 20 << "<<<v<<<<<<<<^"
        << "Fits, row 1, columns 1 to 2: clears 1 line, 2 points";
    QTest::newRow("fits and clears two lines")
        << twoLinesAtTheCorner << pair << 7 << 20 << "<<<"
        << "Fits, row 1, columns 9 to 10: clears 2 lines, 10 points";
    QTest::newRow("refused drop") << rowWantsTwo << pair << 7 << 20 << "<<<E"
                                  << "Refused, back in the tray.";
    QTest::newRow("placed")
        << emptyBoard << pair << 7 << 20 << "<<<E"
        << "Placed: 1 point, score 8. Figure: 3 cells: top row left, middle and right. Next: ";
    QTest::newRow("placed, two lines")
        << twoLinesAtTheCorner << pair << 7 << 20 << "<<<E"
        << "Placed: 2 lines cleared, 10 points, score 17. Figure: 3 cells: top row left, "
           "middle and right. Next: ";
    QTest::newRow("placed, level up and a new record")
        << twoLinesAtTheCorner << pair << 95 << 99 << "<<<E"
        << "Placed: 2 lines cleared, 10 points, score 105. Level up: 1 of 12. New record: "
           "105. Figure: ";
    QTest::newRow("escape") << emptyBoard << pair << 7 << 20 << "<<X"
                            << "Back in the tray.";
    QTest::newRow("refresh")
        << emptyBoard << pair << 7 << 20 << "R"
        << "Refreshed: minus 5 points, score 2. Figure: 3 cells: top row left, middle and "
           "right. Next: ";
    QTest::newRow("refresh, level down")
        << emptyBoard << pair << 102 << 120 << "R"
        << "Refreshed: minus 5 points, score 97. Level down: 0 of 12. Figure: ";
    QTest::newRow("hint")
        << rowWantsTwo << pair << 7 << 20 << "H"
        << "Hint: Fits, row 1, columns 1 to 2: clears 1 line, 2 points. Enter drops it.";
    QTest::newRow("score") << emptyBoard << pair << 7 << 20 << "S"
                           << "Score 7, record 20, level 0 of 12.";
    QTest::newRow("board")
        << rowWantsTwo << pair << 7 << 20 << "B"
        << "Board, 8 cells filled. Row 1: 3, 4, 5, 6, 7, 8, 9, 10. Row 2 empty. Row 3 empty. "
           "Row 4 empty. Row 5 empty. Row 6 empty. Row 7 empty. Row 8 empty. Row 9 empty. "
           "Row 10 empty.";
    QTest::newRow("figures") << emptyBoard << pair << 7 << 20 << "F"
                             << "Figure: 2 cells: top row left and middle. Next: 3 cells: top "
                                "row left, middle and right.";
    // Brief speech: the change first, in a few words.
    QTest::newRow("brief") << emptyBoard << pair << 7 << 20 << "D"
                           << "Brief speech.";
    QTest::newRow("brief, then full") << emptyBoard << pair << 7 << 20 << "DD"
                                      << "Full speech.";
    QTest::newRow("brief: placed, a new record") << emptyBoard << pair << 6 << 6 << "D<<<E"
                                                 << "Placed, 1 point, 7. New record.";
    QTest::newRow("brief: placed") << emptyBoard << pair << 7 << 20 << "D<<<E"
                                   << "Placed, 1 point, 8.";
    QTest::newRow("brief: two lines, level up, a new record")
        << twoLinesAtTheCorner << pair << 95 << 99 << "D<<<E"
        << "Placed, 2 lines, 10 points, 105. Level up, 1. New record.";
    QTest::newRow("brief: refresh") << emptyBoard << pair << 7 << 20 << "DR"
                                    << "Refreshed, minus 5, 2.";
    QTest::newRow("brief: refresh, level down") << emptyBoard << pair << 102 << 120 << "DR"
                                                << "Refreshed, minus 5, 97. Level down, 0.";
    QTest::newRow("brief: the figures in full on F")
        << emptyBoard << pair << 7 << 20 << "DF"
        << "Figure: 2 cells: top row left and middle. Next: 3 cells: top row left, middle and "
           "right.";
    QTest::newRow("board, a full row")
        << QStringLiteral("1111111111").leftJustified(100, QLatin1Char('0')) << pair << 7 << 20
        << "B"
        << "Board, 10 cells filled. Row 1 full. Row 2 empty. Row 3 empty. Row 4 empty. Row 5 "
           "empty. Row 6 empty. Row 7 empty. Row 8 empty. Row 9 empty. Row 10 empty.";
}

void SpokenPlay::eachKeyIsSaid()
{
    QFETCH(QString, board);
    QFETCH(QString, figure);
    QFETCH(int, score);
    QFETCH(int, record);
    QFETCH(QString, keys);
    QFETCH(QString, words);

    SpeechFixture f(board.toLatin1().constData(), figure.toLatin1().constData(), "111000000", score,
                    record);
    f.keys(keys);
    QVERIFY(f.errors.isEmpty());
    QVERIFY2(!said.isEmpty(), "nothing said");
    QVERIFY2(said.back().startsWith(words), qPrintable(said.join(QLatin1Char('\n'))));
    if (!words.endsWith(QLatin1Char(' ')))
        QCOMPARE(said.back(), words);
    // The words are the board's too, for any reader of the tree.
    QCOMPARE(accessible(f.form().ui().Image1)->text(QAccessible::Description), said.back());
}

void SpokenPlay::boardHoldsTheKeyboardInPlay()
{
    SpeechFixture f(emptyBoard, "110000000", "111000000", 7, 20);
    const tessarin::FormControls &ui = f.form().ui();
    QCOMPARE(QApplication::focusWidget(), ui.Image1);
    QAccessibleInterface *board = accessible(ui.Image1);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Board, 10 by 10, 0 cells filled"));
    QVERIFY(board->state().focusable);
    QVERIFY(board->state().focused);

    // The line said is inside the board, focused while the board has the
    // keyboard, and the board's child as a screen reader walks the tree.
    f.keys(QStringLiteral("S"));
    QCOMPARE(said.size(), 1);
    QAccessibleInterface *line = nullptr;
    for (int i = 0; i < board->childCount(); ++i)
        if (board->child(i)->text(QAccessible::Name) == said.back())
            line = board->child(i);
    QVERIFY(line);
    QCOMPARE(line->parent(), board);
    QVERIFY(board->indexOfChild(line) >= 0);
    QVERIFY(line->state().focused);

    // Tab goes on to the refresh, NEW and information pictures, the check
    // boxes and round to the board; nothing of the hidden or resting panels
    // is reached.
    QList<QWidget *> reached;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    QCOMPARE(reached, (QList<QWidget *>{ui.Image3, ui.Image4, ui.Image5, ui.CheckBox2, ui.CheckBox1,
                                        ui.CheckBox3, ui.Image1}));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.CheckBox2);
    QVERIFY(!line->state().focused);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.Image5);
    // The arrows still play from a check box, which keeps the keyboard (and
    // its Space); what they did is said all the same.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    f.keys(QStringLiteral("<"));
    QCOMPARE(QApplication::focusWidget(), ui.CheckBox2);
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("Off the board"));
}

void SpokenPlay::heldArrowAtTheEdgeSaysNothingMore()
{
    SpeechFixture f(emptyBoard, "110000000", "111000000", 7, 20);
    f.keys(QStringLiteral("<<<<<<<<<<<<"));
    QCOMPARE(said.back(), QStringLiteral("Fits, row 1, columns 1 to 2: 1 point"));
    const qsizetype before = said.size();
    // Held against the edge: the figure does not move and nothing is said.
    f.keys(QStringLiteral("<<<"), true);
    QCOMPARE(said.size(), before);
    // Held away from the edge: each step is a new place, and is said.
    f.keys(QStringLiteral("vv"), true);
    QCOMPARE(said.mid(before),
             (QStringList{QStringLiteral("Fits, row 2, columns 1 to 2: 1 point"),
                          QStringLiteral("Fits, row 3, columns 1 to 2: 1 point")}));
    // A new press at the edge says where the figure stands.
    f.keys(QStringLiteral("<"));
    QCOMPARE(said.back(), QStringLiteral("Fits, row 3, columns 1 to 2: 1 point"));
    QCOMPARE(said.size(), before + 3);
    // Held keys other than the arrows do nothing, so say nothing.
    f.keys(QStringLiteral("SBE"), true);
    QCOMPARE(said.size(), before + 3);
}

void SpokenPlay::theSameWordsTwiceAreSaidTwice()
{
    SpeechFixture f(rowWantsTwo, "110000000", "111000000", 7, 20);
    f.keys(QStringLiteral("<<<E<<<ESS"));
    QCOMPARE(said.mid(said.size() - 4),
             (QStringList{QStringLiteral("Blocked, row 1, columns 9 to 10"),
                          QStringLiteral("Refused, back in the tray."),
                          QStringLiteral("Score 7, record 20, level 0 of 12."),
                          QStringLiteral("Score 7, record 20, level 0 of 12.")}));
    QCOMPARE(said.count(QStringLiteral("Refused, back in the tray.")), 2);
    // Two lines take turns: the same words come from another object, which a
    // screen reader takes for a new focus.
    QAccessibleInterface *board = accessible(f.form().ui().Image1);
    QList<QAccessibleInterface *> focused;
    for (int i = 0; i < board->childCount(); ++i)
        if (board->child(i)->state().focused)
            focused << board->child(i);
    QCOMPARE(focused.size(), 1);
    f.keys(QStringLiteral("S"));
    QVERIFY(!focused.first()->state().focused);
    QVERIFY(focused.first()->rect() !=
            board->child(1 - board->indexOfChild(focused.first()))->rect());
}

void SpokenPlay::aNewRecordIsSaidOnceAGame()
{
    // Score and record 0: the first placement sets a record, the second
    // raises it and says nothing of it.
    SpeechFixture f(emptyBoard, "100000000", "100000000", 0, 0);
    f.keys(QStringLiteral("<<<E"));
    QVERIFY2(said.back().startsWith(QStringLiteral("Placed: 1 point, score 1. New record: 1. ")),
             qPrintable(said.back()));
    setFigure(f.s().fig, "100000000");
    f.form().draw_fig();
    f.keys(QStringLiteral("<<<vE"));
    QVERIFY2(said.back().startsWith(QStringLiteral("Placed: 1 point, score 2. Figure: ")),
             qPrintable(said.back()));

    // A new game from the name panel: the board has the keyboard again and
    // says so; the record to beat is 2.
    f.form().Image4Click();
    QCOMPARE(QApplication::focusWidget(), f.form().ui().Edit1);
    f.form().ui().Edit1->setText(QStringLiteral("ann"));
    f.form().Button3Click();
    QCOMPARE(QApplication::focusWidget(), f.form().ui().Image1);
    QVERIFY2(accessible(f.form().ui().Image1)
                 ->text(QAccessible::Description)
                 .startsWith(QStringLiteral("New game. Figure: ")),
             qPrintable(said.join(QLatin1Char('\n'))));
    for (int placed = 1; placed <= 3; ++placed) {
        setFigure(f.s().fig, "100000000");
        f.form().draw_fig();
        f.form().ui().Image2->move(558, 0);
        f.keys(QStringLiteral("<<<") + QString(placed, QLatin1Char('v')) + QStringLiteral("E"));
        QCOMPARE(said.back().contains(QStringLiteral("New record")), placed == 3);
    }
}

void SpokenPlay::lossMovesTheKeyboardToNewGame()
{
    SpeechFixture f(emptyBoard, "110000000", "111000000", 3, 20);
    const tessarin::FormControls &ui = f.form().ui();
    f.keys(QStringLiteral("R"));
    QVERIFY(ui.Panel1->isVisible() && ui.Panel1->x() == 0);
    QCOMPARE(QApplication::focusWidget(), ui.Button1);
    // "You LOST!" is the name of the panel the focus went into.
    QCOMPARE(accessible(ui.Button1)->parent()->text(QAccessible::Name),
             QStringLiteral("You LOST!"));
    // The refresh that lost says nothing through the board.
    QCOMPARE(said, QStringList());
    QTest::keyClick(ui.Button1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ui.Image1);
    QVERIFY(accessible(ui.Image1)
                ->text(QAccessible::Description)
                .startsWith(QStringLiteral("New game. Figure: ")));
}

// Kept for the next start in the player's options, never in the saved game.
void SpokenPlay::detailIsKeptInTheOptionsFile()
{
    SpeechFixture f(emptyBoard, "110000000", "111000000", 7, 20);
    const QString options =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/tessarin/options.ini");
    QVERIFY(!QFile::exists(options));
    f.keys(QStringLiteral("D"));
    QFile file(options);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), QByteArray("[speech]\ndetail=brief"));
    file.close();
    tessarin::SpeechOptions::reload();
    QCOMPARE(tessarin::SpeechOptions::detail(), tessarin::SpeechOptions::Detail::Brief);
    f.keys(QStringLiteral("D"));
    tessarin::SpeechOptions::reload();
    QCOMPARE(tessarin::SpeechOptions::detail(), tessarin::SpeechOptions::Detail::Full);
    // Anything else in the file is full.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[speech]\ndetail=terse\n");
    file.close();
    tessarin::SpeechOptions::reload();
    QCOMPARE(tessarin::SpeechOptions::detail(), tessarin::SpeechOptions::Detail::Full);
    f.form().close();
    QVERIFY(!f.form().isVisible());
    QFile saved(f.path(QStringLiteral("mms/set.ini")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(!saved.readAll().contains("detail"));
}

void SpokenPlay::aLostGameSaysItsFinalScore()
{
    SpeechFixture f(emptyBoard, "110000000", "111000000", 3, 20);
    const tessarin::FormControls &ui = f.form().ui();
    f.keys(QStringLiteral("R"));
    QCOMPARE(QApplication::focusWidget(), ui.Button1);
    QCOMPARE(accessible(ui.Button1)->text(QAccessible::Description),
             QStringLiteral("Game over, final score: -2. Starts a new game; the record stays"));
    QTest::keyClick(ui.Button1, Qt::Key_Return);
    QCOMPARE(accessible(ui.Button1)->text(QAccessible::Description),
             QStringLiteral("Starts a new game; the record stays"));
}

void SpokenPlay::aPanelOpenedAndClosedSaysNothingAgain_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("close");
    QTest::newRow("help, Escape") << int(Qt::Key_F1) << int(Qt::Key_Escape);
    QTest::newRow("name panel, Escape") << int(Qt::Key_N) << int(Qt::Key_Escape);
}

// After a placement the board has said it; a panel opened and closed brings
// the keyboard back to the board, heard by its name only: neither its
// description nor a line inside it holds the placement any more.
void SpokenPlay::aPanelOpenedAndClosedSaysNothingAgain()
{
    QFETCH(int, open);
    QFETCH(int, close);
    SpeechFixture f(emptyBoard, "110000000", "111000000", 3, 20);
    const tessarin::FormControls &ui = f.form().ui();
    f.keys(QStringLiteral("<<<<E"));
    QVERIFY2(!said.isEmpty() && said.back().startsWith(QStringLiteral("Placed")),
             qPrintable(said.join(QLatin1Char('|'))));
    QVERIFY(accessible(ui.Image1)->text(QAccessible::Description).startsWith(u"Placed"));
    said.clear();
    QTest::keyClick(ui.Image1, Qt::Key(open),
                    open == Qt::Key_N ? Qt::ControlModifier : Qt::NoModifier);
    QVERIFY(QApplication::focusWidget() != ui.Image1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(close));
    QCOMPARE(QApplication::focusWidget(), ui.Image1);
    QCOMPARE(accessible(ui.Image1)->text(QAccessible::Description), QString());
    QCOMPARE(f.currentLine(), nullptr);
    QVERIFY(accessible(ui.Image1)->text(QAccessible::Name).startsWith(u"Board, 10 by 10"));
    // The next key is said as ever.
    f.keys(QStringLiteral("S"));
    QCOMPARE(said, QStringList{QStringLiteral("Score 4, record 20, level 0 of 12.")});
}

QTEST_MAIN(SpokenPlay)
#include "app_spoken_play.moc"
