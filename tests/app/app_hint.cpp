// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hint: H (or "Hint" in the context menu) moves the figure image to the
// bot's choice as a keyboard move, shows the landing there, and advises a
// refresh in a tooltip when the figure has no good place.
#include "formfixture.h"
#include "gridtext.h"

#include "app/imagecontrol.h"
#include "app/landingoverlay.h"
#include "game/players.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace tessarin;

namespace {

const QPoint tray(558, 0);

// A chequered board: no two free cells side by side.
const char *const chequer = "1010101010"
                            "0101010101"
                            "1010101010"
                            "0101010101"
                            "1010101010"
                            "0101010101"
                            "1010101010"
                            "0101010101"
                            "1010101010"
                            "0101010101";

QAction *hintAction(QMenu *menu)
{
    return menu->findChild<QAction *>(QStringLiteral("hintAction"));
}

} // namespace

class Hint : public QObject
{
    Q_OBJECT

private slots:
    void dropAfterHintGivesThePredictedBoard();
    void refreshIsAdvisedNotSpent();
    void escapeAndArrowsLeaveTheHint();
    void contextMenuEntry();
    void ignoredUnderPanels();
};

// Game after game move: H puts the image where the bot (asked separately, on
// the same state) would drop it, with the landing shown although "Show
// landing" is off; Enter then leaves exactly the board the bot predicted.
// Each hint is timed from the key press to the moved image painted.
void Hint::dropAfterHintGivesThePredictedBoard()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    QVERIFY(!w.ui().CheckBox3->isChecked());
    BotPlayer bot;
    std::vector<qint64> micros;
    int placements = 0;
    for (int move = 0; move < 40; ++move) {
        const Action expected = bot.choose(f.game());
        const std::int32_t score = f.s().score;
        const QString board = boardText(f.s().poligon);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&w, Qt::Key_H);
        QCoreApplication::processEvents(); // the repaints the move posted
        micros.push_back(timer.nsecsElapsed() / 1000);
        QCOMPARE(f.s().score, score);
        QCOMPARE(boardText(f.s().poligon), board);
        if (expected.refresh) {
            QCOMPARE(w.ui().Image2->pos(), tray);
            QTest::keyClick(&w, Qt::Key_R);
            continue;
        }
        QCOMPARE(w.ui().Image2->pos(), QPoint(expected.position.left, expected.position.top));
        QVERIFY(w.keyboardDrag());
        QVERIFY(w.ui().landing->isVisible());
        QVERIFY(w.ui().landing->preview().placement.fits);
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(boardText(f.s().poligon), maskText(expected.after));
        QCOMPARE(f.s().score, score + expected.points);
        QCOMPARE(w.ui().Image2->pos(), tray);
        QVERIFY(!w.ui().landing->isVisible());
        ++placements;
    }
    QVERIFY(placements >= 30);
    std::sort(micros.begin(), micros.end());
    qInfo("hint, key press to repaint: median %lld us, worst %lld us over %zu presses",
          static_cast<long long>(micros[micros.size() / 2]), static_cast<long long>(micros.back()),
          micros.size());
    QVERIFY2(micros[micros.size() / 2] < 16667, "the hint takes longer than a frame");
    QVERIFY(f.errors.isEmpty());
}

void Hint::refreshIsAdvisedNotSpent()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    setFigure(f.s().fig, "110000000");
    f.game().setMargins();
    setBoard(f.s().poligon, chequer);
    f.s().score = 42;
    const QString fig2 = figureText(f.s().fig2);

    QTest::keyClick(&w, Qt::Key_H);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(),
             QStringLiteral("The bot would refresh here: the next figure for 5 points"));
    QCOMPARE(f.s().score, 42);
    QCOMPARE(figureText(f.s().fig), QStringLiteral("110000000"));
    QCOMPARE(figureText(f.s().fig2), fig2);
    QCOMPARE(w.ui().Image2->pos(), tray);
    QVERIFY(!w.keyboardDrag());
    QVERIFY(!w.ui().landing->isVisible());

    // The player's click spends the 5 points.
    w.Image3Click();
    QCOMPARE(f.s().score, 37);
    QCOMPARE(figureText(f.s().fig), fig2);
    QToolTip::hideText();
}

void Hint::escapeAndArrowsLeaveTheHint()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    const QString board = boardText(f.s().poligon);

    QTest::keyClick(&w, Qt::Key_H);
    QVERIFY(w.hintShown().has_value());
    QVERIFY(w.ui().landing->isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(w.ui().Image2->pos(), tray);
    QVERIFY(!w.ui().landing->isVisible());
    QVERIFY(!w.hintShown());
    QCOMPARE(boardText(f.s().poligon), board);
    QCOMPARE(f.s().score, 0);

    // An arrow moves on from the hint as from any keyboard position; with
    // "Show landing" off the landing goes, and comes back with it ticked.
    QTest::keyClick(&w, Qt::Key_H);
    const QPoint hinted = w.ui().Image2->pos();
    QTest::keyClick(&w, hinted.y() > 200 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(w.ui().Image2->pos().x(), hinted.x());
    QCOMPARE(std::abs(w.ui().Image2->pos().y() - hinted.y()), 51);
    QVERIFY(w.keyboardDrag());
    QVERIFY(!w.ui().landing->isVisible());
    w.ui().CheckBox3->setChecked(true);
    QVERIFY(w.ui().landing->isVisible());
}

void Hint::contextMenuEntry()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    BotPlayer bot;
    const Action expected = bot.choose(f.game());
    QVERIFY(!expected.refresh); // an early board always has room

    std::unique_ptr<QMenu> menu(w.createContextMenu());
    QAction *action = hintAction(menu.get());
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Hint"));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_H));
    QVERIFY(action->isEnabled());
    action->trigger();
    QCOMPARE(w.ui().Image2->pos(), QPoint(expected.position.left, expected.position.top));
    QVERIFY(w.ui().landing->isVisible());
}

void Hint::ignoredUnderPanels()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    w.Image5Click(); // the help panel
    QVERIFY(w.panelCoversBoard());
    QTest::keyClick(&w, Qt::Key_H);
    QCOMPARE(w.ui().Image2->pos(), tray);
    QVERIFY(!w.keyboardDrag());
    std::unique_ptr<QMenu> menu(w.createContextMenu());
    QVERIFY(!hintAction(menu.get())->isEnabled());
    w.Label12Click();
    QTest::keyClick(&w, Qt::Key_H);
    QVERIFY(w.ui().Image2->pos() != tray);
}

QTEST_MAIN(Hint)
#include "app_hint.moc"
