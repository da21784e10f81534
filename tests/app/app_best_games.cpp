// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The best games through the real window, offscreen: games lost and given up
// under the typed name, the dialog, Ctrl+H and the side column's menu, the
// file beside the saved game across restarts, and a bad file never in the way.

#include "formfixture.h"

#include "app/bestgamesdialog.h"
#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"
#include "save/bestgamesfile.h"
#include "save/savedgame.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace tessarin;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Drops a one-cell figure on the first free cell of row 1 through the window's
// release handler: one point, or two when it completes the row.
void placeOne(TForm1 &form)
{
    GameState &s = form.game().s;
    setFigure(s.fig, "100000000");
    int column = 1;
    while (s.poligon[1][column] == 1)
        ++column;
    form.ui().Image2->move((column - 1) * 51, 0);
    form.Image2MouseUp(Qt::LeftButton, {}, 0, 0);
}

void startAs(TForm1 &form, const QString &name)
{
    form.Image4Click();
    form.ui().Edit1->setText(name);
    form.Button3Click();
}

void refreshToLoss(TForm1 &form)
{
    while (form.game().s.score >= 0)
        form.Image3Click();
}

QStringList rowTexts(const BestGamesDialog *dialog, int row)
{
    QStringList cells;
    for (int c = 0; c < dialog->table()->columnCount(); ++c)
        cells << dialog->table()->item(row, c)->text();
    return cells;
}

// Opens the context menu at `pos` of `widget` as a right click does; returns
// the menu's entries (empty when no menu opened), triggering "Best games".
// The window pops its menu up while it handles the event, so whether one
// opened is known once the event has been sent.
QStringList contextMenuAt(QWidget *widget, QPoint pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    QStringList entries;
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        for (QAction *a : menu->actions()) {
            entries << a->text();
            if (a->text() == QLatin1String("Best games"))
                a->trigger();
        }
        menu->close();
    }
    return entries;
}

} // namespace

class TestBestGamesWindow : public QObject
{
    Q_OBJECT

private slots:
    void lostGameAppearsUnderTheTypedNameAndSurvivesARestart();
    void startOverAGameWithPointsEntersItAndCloseEndsNothing();
    void dialogOpensByShortcutAndWindowMenuOnly();
    void namesAreShownAsPlainTextAndCut();
    void badFileNeverStopsTheWindowClosing_data();
    void badFileNeverStopsTheWindowClosing();
};

void TestBestGamesWindow::lostGameAppearsUnderTheTypedNameAndSurvivesARestart()
{
    FormFixture fx;
    fx.showAndActivate();
    QVERIFY(!fx.form().records().loaded()); // nothing read for the first frame

    startAs(fx.form(), QStringLiteral("Olena"));
    placeOne(fx.form());
    placeOne(fx.form());
    QCOMPARE(fx.s().score, 2);
    refreshToLoss(fx.form()); // 2 - 5: lost
    QVERIFY(fx.form().ui().Panel1->isVisible());
    QVERIFY(!fx.form().records().dialog()); // never opens by itself
    QCOMPARE(fx.form().records().tracker().table.rows().size(), std::size_t(1));

    // The loss panel works as ever beside the table.
    fx.form().records().showDialog();
    BestGamesDialog *dialog = fx.form().records().dialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Best games"));
    QCOMPARE(dialog->table()->rowCount(), 1);
    QCOMPARE(dialog->markedRow(), 0);
    const QStringList row = rowTexts(dialog, 0);
    QCOMPARE(row.mid(0, 6),
             (QStringList{QStringLiteral("\u25B6 1"), QStringLiteral("Olena"), QStringLiteral("2"),
                          QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0")}));
    QCOMPARE(row[6], QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    QVERIFY(dialog->table()->item(0, 1)->font().bold());
    // A screen reader names the table and reads the marker as words.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(dialog->table());
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Best games"));
    QVERIFY(table->tableInterface());
    QAccessibleInterface *rank = table->tableInterface()->cellAt(0, 0);
    QVERIFY(rank);
    QCOMPARE(rank->text(QAccessible::Name), QStringLiteral("1, the game just ended"));
    // What Ctrl+C copies (the end-to-end test presses it): the mark included.
    QVERIFY2(dialog->text().contains(QStringLiteral("\u25B6 1  Olena")),
             qPrintable(dialog->text()));
    QVERIFY(fx.form().ui().Button1->isEnabled());
    QTest::mouseClick(fx.form().ui().Button1, Qt::LeftButton);
    QVERIFY(!fx.form().ui().Panel1->isVisible());
    QCOMPARE(fx.s().score, 0);

    QVERIFY(fx.form().close());
    // The saved game is what the game always wrote: its five keys and no more.
    const QByteArray ini = readAll(QStringLiteral("mms/set.ini"));
    QCOMPARE(ini, SavedGame::storedText(QByteArray(), fx.s()));
    QCOMPARE(ini.count('\n'), 6);

    // Next run: the row is there, still marked, and the file was not read
    // before it was needed.
    TForm1 second;
    second.setErrorReporter([](const QString &text) { QFAIL(qPrintable(text)); });
    second.show();
    QVERIFY(QTest::qWaitFor([&] { return second.activated(); }, 5000));
    QVERIFY(!second.records().loaded());
    second.records().showDialog();
    QCOMPARE(second.records().dialog()->table()->rowCount(), 1);
    QCOMPARE(second.records().dialog()->markedRow(), 0);
    QCOMPARE(second.records().dialog()->table()->item(0, 1)->text(), QStringLiteral("Olena"));
    QVERIFY(second.close());
}

void TestBestGamesWindow::startOverAGameWithPointsEntersItAndCloseEndsNothing()
{
    FormFixture fx;
    fx.showAndActivate();
    startAs(fx.form(), QStringLiteral("Ira"));
    for (int i = 0; i < 3; ++i)
        placeOne(fx.form());
    QVERIFY(fx.form().close());

    BestGamesRecord stored;
    QCOMPARE(BestGamesFile(QStringLiteral("mms/best.ini")).load(stored),
             BestGamesFile::Status::Loaded);
    QVERIFY(stored.rows.empty()); // closing ended nothing
    QCOMPARE(stored.running.placements, std::int64_t(3));
    QCOMPARE(stored.running.name, std::string("Ira"));

    // Reopened, the same game goes on and counts on.
    TForm1 second;
    second.setErrorReporter([](const QString &text) { QFAIL(qPrintable(text)); });
    second.show();
    QVERIFY(QTest::qWaitFor([&] { return second.activated(); }, 5000));
    QCOMPARE(second.game().s.score, 3);
    placeOne(second);
    // START over it: it enters with every placement of both runs.
    startAs(second, QStringLiteral("Bo"));
    const auto &rows = second.records().tracker().table.rows();
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0].name, std::string("Ira"));
    QCOMPARE(rows[0].placements, std::int64_t(4));
    QCOMPARE(rows[0].peak, 4);
    QCOMPARE(second.records().tracker().running.name, std::string("Bo"));
    // START at once again: a game without points does not enter.
    startAs(second, QStringLiteral("Cy"));
    QCOMPARE(second.records().tracker().table.rows().size(), std::size_t(1));
    QVERIFY(second.close());
}

void TestBestGamesWindow::dialogOpensByShortcutAndWindowMenuOnly()
{
    FormFixture fx;
    fx.showAndActivate();
    TForm1 &form = fx.form();
    QVERIFY(form.ui().Label7->toolTip().contains(QStringLiteral("Ctrl+H")));
    QVERIFY(form.ui().Label6->toolTip().contains(QStringLiteral("Ctrl+H")));

    const QStringList menu{QStringLiteral("Hint"), QStringLiteral("Best games"),
                           QStringLiteral("Statistics")};
    // On the figure image: its presses belong to the drag, no menu.
    QCOMPARE(contextMenuAt(form.ui().Image2, QPoint(10, 10)), QStringList());
    QVERIFY(!form.records().dialog());
    // On the record label of the side column: the window's menu, which opens
    // the dialog.
    // (The window's other keys follow: app_keyboard_focus.)
    QCOMPARE(contextMenuAt(form.ui().Label7, QPoint(2, 2)).mid(0, 3), menu);
    QVERIFY(form.records().dialog() && form.records().dialog()->isVisible());
    form.records().dialog()->close();
    // On the board: the same menu.
    QCOMPARE(contextMenuAt(form.ui().Image1, QPoint(100, 100)).mid(0, 3), menu);
    QVERIFY(form.records().dialog()->isVisible());
    form.records().dialog()->close();

    // Ctrl+H in the window, with the name panel's edit box focused too.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(form.records().dialog()->isVisible());
    form.records().dialog()->close();
    form.Image4Click();
    form.ui().Edit1->setFocus();
    QTest::keyClick(form.ui().Edit1, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(form.records().dialog()->isVisible());
    QCOMPARE(form.ui().Edit1->text(), QStringLiteral("player"));
    // Plain H is no shortcut, and keys other than the game's do nothing new.
    form.records().dialog()->close();
    QTest::keyClick(&form, Qt::Key_H);
    QVERIFY(!form.records().dialog()->isVisible());
}

void TestBestGamesWindow::namesAreShownAsPlainTextAndCut()
{
    QCOMPARE(BestGamesDialog::displayName("<b>Bo</b> & co"), QStringLiteral("<b>Bo</b> & co"));
    QCOMPARE(BestGamesDialog::displayName("a\x01"
                                          "b\tc\u202Ed"),
             QStringLiteral("a\uFFFDb\uFFFDc\uFFFDd"));
    QCOMPARE(BestGamesDialog::displayName(std::string(24, 'x')), QString(24, QLatin1Char('x')));
    QCOMPARE(BestGamesDialog::displayName(std::string(25, 'x')),
             QString(23, QLatin1Char('x')) + QChar(0x2026));
    // 30 e with a combining acute each: cut between whole letters.
    std::string accented;
    for (int i = 0; i < 30; ++i)
        accented += "e\xcc\x81";
    const QString shown = BestGamesDialog::displayName(accented);
    QCOMPARE(shown.size(), 23 * 2 + 1);
    QVERIFY(shown.endsWith(QStringLiteral("e\u0301\u2026")));

    // Through the window: the whole name is kept in the file, the cut one shown.
    FormFixture fx;
    fx.showAndActivate();
    const QString name = QStringLiteral("<img src=x>") + QString(40, QLatin1Char('n'));
    startAs(fx.form(), name);
    placeOne(fx.form());
    refreshToLoss(fx.form());
    fx.form().records().showDialog();
    QTableWidgetItem *item = fx.form().records().dialog()->table()->item(0, 1);
    QCOMPARE(item->text(), name.left(23) + QChar(0x2026));
    QVERIFY(fx.form().close());
    BestGamesRecord stored;
    BestGamesFile(QStringLiteral("mms/best.ini")).load(stored);
    QCOMPARE(QString::fromStdString(stored.rows.at(0).name), name);
}

void TestBestGamesWindow::badFileNeverStopsTheWindowClosing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("garbage") << QStringLiteral("garbage");
    QTest::newRow("a folder in its place, .bad taken") << QStringLiteral("folders");
    QTest::newRow("read-only") << QStringLiteral("read-only");
}

void TestBestGamesWindow::badFileNeverStopsTheWindowClosing()
{
    QFETCH(QString, setup);
    FormFixture fx;
    const QString path = QStringLiteral("mms/best.ini");
    if (setup == QLatin1String("garbage")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xff\xfe[best]\nrows=zz\n");
    } else if (setup == QLatin1String("folders")) {
        // The folder in its place, and a folder where it would go first.
        QVERIFY(QDir().mkpath(path));
        QVERIFY(QDir().mkpath(path + QStringLiteral(".bad/x")));
    } else {
        BestGamesRecord r;
        r.rows.push_back(GameRecord{1, 50, 0, 20, 2, "old", {2024, 1, 2, 3, 4, 5}});
        QVERIFY(BestGamesFile(path).store(r));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    }
    fx.showAndActivate();
    startAs(fx.form(), QStringLiteral("Dana"));
    placeOne(fx.form());
    refreshToLoss(fx.form());
    fx.form().records().showDialog();
    QCOMPARE(fx.form().records().dialog()->table()->rowCount(),
             setup == QLatin1String("read-only") ? 2 : 1);

    QVERIFY(fx.form().close());
    QVERIFY(fx.errors.isEmpty());
    QCOMPARE(readAll(QStringLiteral("mms/set.ini")), SavedGame::storedText(QByteArray(), fx.s()));
    if (setup == QLatin1String("folders"))
        QVERIFY(QFileInfo(path + QStringLiteral(".bad.1")).isDir());
    if (setup != QLatin1String("read-only")) {
        if (setup == QLatin1String("garbage"))
            QCOMPARE(readAll(path + QStringLiteral(".bad")),
                     QByteArray("\xff\xfe[best]\nrows=zz\n"));
        BestGamesRecord stored;
        QCOMPARE(BestGamesFile(path).load(stored), BestGamesFile::Status::Loaded);
        QCOMPARE(stored.rows.at(0).name, std::string("Dana"));
    }
}

QTEST_MAIN(TestBestGamesWindow)
#include "app_best_games.moc"
