// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's two entry points for any input that is not the mouse or the
// keys (a gamepad, say): TForm1::act with a play action and TForm1::actPanel
// with a panel action do what the keys do.
#include "figureinhand.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using tessarin::PanelAction;
using tessarin::PlayAction;

namespace {

const QPoint tray = trayPlace;
using ActFixture = FigureInHand;

} // namespace

class Actions : public QObject
{
    Q_OBJECT
private slots:
    void playActionsPlaceARefreshAndAreGated();
    void panelActionsGoRoundPressAndClose();
};

void Actions::playActionsPlaceARefreshAndAreGated()
{
    ActFixture f("100000000");
    tessarin::TForm1 &w = f.form();
    f.s().score = 12;
    // One cell down from the tray, then left as far as the drag bounds let
    // it: Left 8 with no empty column on the left, board row 2, column 1
    // (the cell pitch is 51 and the first step snaps Left to 561).
    w.act(PlayAction::MoveDown);
    QCOMPARE(f.image()->pos(), QPoint(561, 51));
    QVERIFY(w.keyboardDrag());
    for (int i = 0; i < 11; ++i)
        w.act(PlayAction::MoveLeft, i > 0);
    QCOMPARE(f.image()->pos(), QPoint(8, 51));
    // A held drop is ignored; a drop places the figure.
    w.act(PlayAction::Drop, true);
    QCOMPARE(f.s().poligon[2][1], 0);
    w.act(PlayAction::Drop);
    QCOMPARE(f.s().poligon[2][1], 1);
    QCOMPARE(f.s().score, 13);
    QCOMPARE(f.image()->pos(), tray);
    QVERIFY(!w.keyboardDrag());

    // Cancel sends a moved figure back; a held refresh spends nothing.
    w.act(PlayAction::MoveLeft);
    QVERIFY(f.image()->pos() != tray);
    w.act(PlayAction::Cancel);
    QCOMPARE(f.image()->pos(), tray);
    w.act(PlayAction::Refresh, true);
    QCOMPARE(f.s().score, 13);
    w.act(PlayAction::Refresh);
    QCOMPARE(f.s().score, 8);

    // During a mouse drag the actions do nothing.
    QTest::mousePress(f.image(), Qt::LeftButton, {}, QPoint(10, 10));
    w.act(PlayAction::MoveLeft);
    w.act(PlayAction::Refresh);
    QCOMPARE(f.image()->pos(), tray);
    QCOMPARE(f.s().score, 8);
    QTest::mouseRelease(f.image(), Qt::LeftButton, {}, QPoint(10, 10));

    // NewGame opens the name panel; under it the play actions do nothing.
    w.act(PlayAction::NewGame);
    QVERIFY(w.ui().Panel2->isVisible());
    w.act(PlayAction::MoveLeft);
    w.act(PlayAction::Refresh);
    QCOMPARE(f.image()->pos(), tray);
    QCOMPARE(f.s().score, 8);
    QVERIFY(f.errors.isEmpty());
}

void Actions::panelActionsGoRoundPressAndClose()
{
    ActFixture f("100000000");
    tessarin::TForm1 &w = f.form();
    w.act(PlayAction::OpenHelp);
    QVERIFY(w.ui().Panel3->isVisible());
    // The help panel: the text, "ukr" ("eng" is shown and disabled), "close".
    QCOMPARE(QApplication::focusWidget(), w.ui().Memo1);
    w.actPanel(PanelAction::FocusNext);
    QCOMPARE(QApplication::focusWidget(), w.ui().Label3);
    w.actPanel(PanelAction::Press); // "ukr"
    QCOMPARE(w.ui().Label13->text(), QStringLiteral("Як грати в гру Tessarin"));
    // "ukr" is disabled now: the keyboard is back in the text, and before
    // the text comes "close".
    QCOMPARE(QApplication::focusWidget(), w.ui().Memo1);
    w.actPanel(PanelAction::FocusPrevious);
    QCOMPARE(QApplication::focusWidget(), w.ui().Label12);
    w.actPanel(PanelAction::Close);
    QVERIFY(!w.ui().Panel3->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.ui().Image1);

    // The name panel: START pressed from the focus begins a new game.
    f.s().score = 40;
    w.act(PlayAction::NewGame);
    QCOMPARE(QApplication::focusWidget(), w.ui().Edit1);
    w.actPanel(PanelAction::FocusNext);
    QCOMPARE(QApplication::focusWidget(), w.ui().Button3);
    w.actPanel(PanelAction::Press);
    QVERIFY(!w.ui().Panel2->isVisible());
    QCOMPARE(f.s().score, 0);
    // With no panel open the panel actions do nothing.
    w.actPanel(PanelAction::Close);
    w.actPanel(PanelAction::FocusNext);
    QCOMPARE(QApplication::focusWidget(), w.ui().Image1);
    QVERIFY(f.errors.isEmpty());
}

QTEST_MAIN(Actions)
#include "app_actions.moc"
