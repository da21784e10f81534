// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's focus: Tab reaches every control that takes a click, in the
// order board, refresh, NEW, information, the check boxes; the focused
// control is ringed from the first key on and the ring goes with the next
// mouse press, so that a player on the mouse sees the window as designed;
// Enter and Space press a focused picture; the context menu lists every key.
#include "formfixture.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QColor ringBlue(0, 84, 204);

// Pixels of the ring's blue on and around `w` (within `margin` pixels: a
// check box's ring goes round its whole caption).
int ringPixels(const QImage &shot, const QWidget *w, const QWidget *window, int margin = 14)
{
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    int count = 0;
    const QRect band = r.adjusted(-margin, -margin, margin, margin).intersected(shot.rect());
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (pixel(shot, x, y) == ringBlue)
                ++count;
    return count;
}

QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

} // namespace

class KeyboardFocus : public QObject
{
    Q_OBJECT
private slots:
    void tabReachesEveryControlAndRingsIt();
    void panelControlsAreRingedToo_data();
    void panelControlsAreRingedToo();
    void mouseLeavesTheDesignAsItIs();
    void enterAndSpacePressAFocusedPicture();
    void contextMenuListsEveryKey();
};

void KeyboardFocus::tabReachesEveryControlAndRingsIt()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    const QImage design = w.grab().toImage();
    QCOMPARE(focusName(), QStringLiteral("Image1"));
    QStringList reached;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << focusName();
        const QImage shot = w.grab().toImage();
        QWidget *focused = QApplication::focusWidget();
        // The ring's band, a line of pixels all round at least.
        const int around =
            focused == w.ui().Image1 ? 4 * 500 : 2 * (focused->width() + focused->height());
        QVERIFY2(ringPixels(shot, focused, &w) >= around,
                 qPrintable(focusName() + QStringLiteral(": ") +
                            QString::number(ringPixels(shot, focused, &w))));
        // Nothing of it in the design picture.
        QCOMPARE(ringPixels(design, focused, &w), 0);
    }
    QCOMPARE(reached, QStringList({"Image3", "Image4", "Image5", "CheckBox2", "CheckBox1",
                                   "CheckBox3", "Image1"}));
}

void KeyboardFocus::panelControlsAreRingedToo_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<QStringList>("round");
    QTest::newRow("name panel") << int(Qt::Key_N) << QStringList{"Edit1", "Button3", "Label11"};
    QTest::newRow("help") << int(Qt::Key_F1) << QStringList{"Memo1", "Label3", "Label12"};
    // A refresh from 0 loses: the loss panel's one control.
    QTest::newRow("loss panel") << int(Qt::Key_R) << QStringList{"Button1", "Button1"};
}

void KeyboardFocus::panelControlsAreRingedToo()
{
    QFETCH(int, open);
    QFETCH(QStringList, round);
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(open),
                    open == Qt::Key_N ? Qt::ControlModifier : Qt::NoModifier);
    for (const QString &name : round) {
        QCOMPARE(focusName(), name);
        const QImage shot = w.grab().toImage();
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(ringPixels(shot, focused, &w) >= focused->width(),
                 qPrintable(name + QStringLiteral(": ") +
                            QString::number(ringPixels(shot, focused, &w))));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
}

// A mouse press takes the ring away: the window is the design's again,
// pixel for pixel, and stays so while the mouse plays.
void KeyboardFocus::mouseLeavesTheDesignAsItIs()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    const QImage design = w.grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w.grab().toImage() != design);
    QTest::mouseClick(w.ui().Label4, Qt::LeftButton);
    QCOMPARE(w.grab().toImage(), design);
    // A click on the refresh picture plays and leaves the keyboard where it
    // was, unringed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Image4"));
    f.s().score = 20;
    QTest::mouseClick(w.ui().Image3, Qt::LeftButton);
    QCOMPARE(f.s().score, 15);
    QCOMPARE(focusName(), QStringLiteral("Image4"));
    QCOMPARE(ringPixels(w.grab().toImage(), w.ui().Image4, &w), 0);
}

void KeyboardFocus::enterAndSpacePressAFocusedPicture()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    f.s().score = 20;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Image3"));
    QTest::keyClick(w.ui().Image3, Qt::Key_Return);
    QCOMPARE(f.s().score, 15);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Image4"));
    QTest::keyClick(w.ui().Image4, Qt::Key_Space);
    QVERIFY(w.ui().Panel2->isVisible());
    QCOMPARE(focusName(), QStringLiteral("Edit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Image5"));
    QTest::keyClick(w.ui().Image5, Qt::Key_Enter);
    QVERIFY(w.ui().Panel3->isVisible());
    QVERIFY(f.errors.isEmpty());
}

void KeyboardFocus::contextMenuListsEveryKey()
{
    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    QStringList entries;
    QTimer::singleShot(200, [&entries] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    entries << a->text() + QLatin1Char('|') +
                                   a->shortcut().toString(QKeySequence::PortableText);
            menu->close();
        }
    });
    // The Menu key on the board.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(100, 100),
                            w.ui().Image1->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(w.ui().Image1, &event);
    QTest::qWait(300);
    for (const char *entry :
         {"Hint|H", "Best games|Ctrl+H", "Refresh|R", "New game|Ctrl+N", "Help|F1",
          "Read the board|B", "Score, record and level|S", "Quit|Ctrl+Q"})
        QVERIFY2(entries.contains(QLatin1String(entry)), qPrintable(entries.join(u", ")));
}

QTEST_MAIN(KeyboardFocus)
#include "app_keyboard_focus.moc"
