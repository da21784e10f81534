// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's game keys, sent to the window: F1 opens the help as the
// information picture does, Ctrl+N the name panel as the NEW badge does,
// Ctrl+Q closes the window through its close (saved first), Escape closes the
// help or the name panel. Under the loss panel and the help panel, where the
// pictures cannot be clicked, F1 and Ctrl+N do nothing.
#include "formfixture.h"
#include "gridtext.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using tessarin::TForm1;

namespace {

void activate(TForm1 &w)
{
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qFatal("the window did not become active");
}

void press(QWidget *to, int key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(to, Qt::Key(key), modifiers);
}

} // namespace

class Shortcuts : public QObject
{
    Q_OBJECT
private slots:
    void f1OpensTheHelpAndEscapeClosesIt();
    void ctrlNOpensTheNamePanelAndEscapeClosesIt();
    void shortcutsWhereAPanelLies_data();
    void shortcutsWhereAPanelLies();
    void ctrlQClosesThroughTheSave_data();
    void ctrlQClosesThroughTheSave();
    void aFocusedCheckBoxKeepsItsSpace();
};

void Shortcuts::f1OpensTheHelpAndEscapeClosesIt()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    activate(w);
    QVERIFY(w.ui().Panel3->isHidden());

    press(&w, Qt::Key_F1);
    QVERIFY(w.ui().Panel3->isVisible());
    QCOMPARE(w.ui().Panel3->geometry(), w.rect());
    QCOMPARE(w.ui().Label13->text(), QStringLiteral("How to play the game Tessarin"));
    QVERIFY(!w.ui().Label2->isEnabled());
    QVERIFY(w.ui().Label3->isEnabled());
    QCOMPARE(w.ui().Memo1->toPlainText().split(QLatin1Char('\n')).first(),
             QStringLiteral("Game for the development of logic, version 1.1"));
    // The reader starts in the help text.
    QCOMPARE(QApplication::focusWidget(), w.ui().Memo1);

    press(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(w.ui().Panel3->isHidden());
    // Escape again, with no panel, is the game's key: the figure stays home.
    press(&w, Qt::Key_Escape);
    QCOMPARE(w.ui().Image2->pos(), QPoint(558, 0));
    QVERIFY(f.errors.isEmpty());
}

void Shortcuts::ctrlNOpensTheNamePanelAndEscapeClosesIt()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    activate(w);
    f.s().poligon[4][4] = 1;
    f.s().score = 30;

    press(&w, Qt::Key_N, Qt::ControlModifier);
    // Where the NEW badge puts it: centred on the outer size, raised by 20.
    QVERIFY(w.ui().Panel2->isVisible());
    QCOMPARE(w.ui().Panel2->pos(), QPoint(199, 214));
    QVERIFY(w.ui().Button3->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.ui().Edit1);
    // Nothing of the game changes until START.
    QCOMPARE(f.s().score, 30);
    QCOMPARE(f.s().poligon[4][4], 1);

    // The name is typed where the keyboard is; Enter on START begins the game.
    w.ui().Edit1->selectAll();
    QTest::keyClicks(w.ui().Edit1, QStringLiteral("Olena"));
    QCOMPARE(w.ui().Edit1->text(), QStringLiteral("Olena"));
    press(w.ui().Edit1, Qt::Key_Escape);
    QVERIFY(w.ui().Panel2->isHidden());
    QVERIFY(!w.ui().Button3->isEnabled());
    QCOMPARE(f.s().score, 30);
    QCOMPARE(f.s().poligon[4][4], 1);

    press(&w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.ui().Edit1->text(), QStringLiteral("Olena")); // kept, as the badge keeps it
    w.ui().Button3->setFocus();
    press(w.ui().Button3, Qt::Key_Return);
    QVERIFY(w.ui().Panel2->isHidden());
    QCOMPARE(f.s().score, 0);
    QCOMPARE(f.s().poligon[4][4], 0);
    QVERIFY(f.errors.isEmpty());
}

void Shortcuts::shortcutsWhereAPanelLies_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("helpOpens");
    QTest::addColumn<bool>("nameOpens");
    // The loss panel covers both pictures; the help panel covers the badge
    // and its own picture (F1 keeps the language shown); the name panel
    // covers neither: F1 opens the help above it, Ctrl+N places it again.
    QTest::newRow("loss panel") << "loss" << false << false;
    QTest::newRow("help panel in Ukrainian") << "help" << false << false;
    QTest::newRow("name panel") << "name" << true << true;
}

void Shortcuts::shortcutsWhereAPanelLies()
{
    QFETCH(QString, panel);
    QFETCH(bool, helpOpens);
    QFETCH(bool, nameOpens);

    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    activate(w);
    const tessarin::FormControls &ui = w.ui();
    if (panel == QLatin1String("loss")) {
        f.s().score = 2;
        w.Image3Click();
        QVERIFY(ui.Panel1->isVisible());
    } else if (panel == QLatin1String("help")) {
        w.Image5Click();
        w.Label3Click();
    } else {
        w.Image4Click();
        ui.Panel2->move(10, 10); // a badge click puts it back
    }
    const bool helpBefore = ui.Panel3->isVisible();
    const QString heading = ui.Label13->text();

    press(&w, Qt::Key_F1);
    if (helpOpens) {
        QVERIFY(ui.Panel3->isVisible());
        QCOMPARE(ui.Label13->text(), QStringLiteral("How to play the game Tessarin"));
        w.Label12Click();
    } else {
        QCOMPARE(ui.Panel3->isVisible(), helpBefore);
        QCOMPARE(ui.Label13->text(), heading);
    }

    const bool nameBefore = ui.Panel2->isVisible();
    press(&w, Qt::Key_N, Qt::ControlModifier);
    if (nameOpens) {
        QVERIFY(ui.Panel2->isVisible());
        QCOMPARE(ui.Panel2->pos(), QPoint(199, 214));
        QVERIFY(ui.Button3->isEnabled());
    } else {
        QCOMPARE(ui.Panel2->isVisible(), nameBefore);
        QVERIFY(!ui.Button3->isEnabled());
    }
    // The loss panel stays until its button starts a new game.
    if (panel == QLatin1String("loss")) {
        QVERIFY(ui.Panel1->isVisible());
        QCOMPARE(f.s().score, -3);
        press(&w, Qt::Key_Escape);
        QVERIFY(ui.Panel1->isVisible());
    }
    QVERIFY(f.errors.isEmpty());
}

void Shortcuts::ctrlQClosesThroughTheSave_data()
{
    QTest::addColumn<bool>("folderThere");
    QTest::addColumn<bool>("closes");
    QTest::newRow("saved") << true << true;
    QTest::newRow("save fails") << false << false;
}

void Shortcuts::ctrlQClosesThroughTheSave()
{
    QFETCH(bool, folderThere);
    QFETCH(bool, closes);

    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    activate(w);
    f.s().score = 42;
    f.s().maxscore = 57;
    // Also with the keyboard in a panel's edit box.
    w.Image4Click();
    w.ui().Edit1->setFocus();
    if (!folderThere)
        QVERIFY(QDir(f.path(QStringLiteral("mms"))).removeRecursively());

    press(w.ui().Edit1, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(w.isVisible(), !closes);
    QCOMPARE(w.ui().Edit1->text(), QStringLiteral("player"));
    if (closes) {
        QVERIFY(f.errors.isEmpty());
        QSettings ini(f.path(QStringLiteral("mms/set.ini")), QSettings::IniFormat);
        QCOMPARE(QByteArray::fromBase64(ini.value(QStringLiteral("sets/dot2")).toByteArray()),
                 QByteArray("42"));
        QCOMPARE(QByteArray::fromBase64(ini.value(QStringLiteral("sets/dot1")).toByteArray()),
                 QByteArray("57"));
        return;
    }
    // As the close button: the error box, the window stays; the next try
    // asks whether to quit without saving ("Keep playing" here).
    QCOMPARE(f.errors, QStringList{QStringLiteral("Unable to write to mms\\set.ini.")});
    press(&w, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(w.isVisible());
    QCOMPARE(f.questions.size(), 1);
    // Under the loss panel too.
    f.s().score = 1;
    w.Image3Click();
    QVERIFY(w.ui().Panel1->isVisible());
    f.quitAnswer = true;
    press(&w, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(f.questions.size(), 2);
    QVERIFY(!w.isVisible());
}

void Shortcuts::aFocusedCheckBoxKeepsItsSpace()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    activate(w);
    QCheckBox *sound = w.ui().CheckBox2;
    sound->setFocus();
    press(sound, Qt::Key_Space);
    QVERIFY(!sound->isChecked());
    // The shortcuts work from the check box, and leave it as it is.
    press(sound, Qt::Key_F1);
    QVERIFY(w.ui().Panel3->isVisible());
    press(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(w.ui().Panel3->isHidden());
    sound->setFocus();
    press(sound, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(w.ui().Panel2->isVisible());
    QVERIFY(!sound->isChecked());
    QVERIFY(!w.ui().CheckBox1->isChecked());
}

QTEST_MAIN(Shortcuts)
#include "app_shortcuts.moc"
