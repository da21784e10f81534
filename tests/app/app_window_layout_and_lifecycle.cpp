// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as created, its first activation, "Stay On Top", the error box
// and the close.
#include "formfixture.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"
#include "app/quitquestion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <functional>

using tessarin::TForm1;

class WindowLayoutAndLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void controlsHaveTheirKindParentAndText_data();
    void controlsHaveTheirKindParentAndText();
    void controlsAreStackedInDesignOrder();
    void formCreateLaysThePlayingAreaOut();
    void sideColumnFollowsTheRealLabelWidths();
    void windowIsFixedAt727By540WithoutMaximise();
    void firstActivationLoadsOnceAndRestsTheLossPanel();
    void stayOnTopChangesOnlyTheStacking();
    void checkBoxesTakeClicksOnTheirWholeRectangle_data();
    void checkBoxesTakeClicksOnTheirWholeRectangle();
    void checkBoxCaptionsArePaintedWhole_data();
    void checkBoxCaptionsArePaintedWhole();
    void errorBoxTextGetsAFullStopAfterLettersAndDigits_data();
    void errorBoxTextGetsAFullStopAfterLettersAndDigits();
    void missingBackgroundEndsTheActivationWithAnErrorBox();
    void failedSaveKeepsTheWindowOpen();
    void quitQuestionKeepsPlayingUnlessChosen_data();
    void quitQuestionKeepsPlayingUnlessChosen();
    void quitQuestionKeepsThePathOnOneLine_data();
    void quitQuestionKeepsThePathOnOneLine();
    void closeWritesTheSavedGame();
    void soundEngineStartsAtTheFirstPressOrKey_data();
    void soundEngineStartsAtTheFirstPressOrKey();
    void requestBeforeTheLoadStartsTheSoundEngineAfterIt();
    void cueBeforeTheFirstFrameStartsTheSoundEngine();
    void nameBoxAndHelpTextComeAfterTheFirstFrame_data();
    void nameBoxAndHelpTextComeAfterTheFirstFrame();
};

void WindowLayoutAndLifecycle::controlsHaveTheirKindParentAndText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("handCursor");
    QTest::addColumn<QString>("family"); // the design family, asked for first
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("red");

    const QString img = QStringLiteral("tessarin::ImageControl");
    const QString lbl = QStringLiteral("tessarin::ClickLabel");
    const QString pnl = QStringLiteral("tessarin::PanelControl");
    const QString form = QStringLiteral("Form1");
    QTest::newRow("Image1") << "Image1" << img << form << "" << false << "" << 0 << false << false;
    QTest::newRow("Image2") << "Image2" << img << form << "" << false << "" << 0 << false << false;
    QTest::newRow("Image3") << "Image3" << img << form << "" << true << "" << 0 << false << false;
    QTest::newRow("Label4") << "Label4" << lbl << form << "Score:" << false << "Jokerman" << 17
                            << true << false;
    QTest::newRow("Label5") << "Label5" << lbl << form << "0" << false << "Jokerman" << 17 << true
                            << false;
    QTest::newRow("Label6") << "Label6" << lbl << form << "Record: " << false << "Jokerman" << 17
                            << true << false;
    QTest::newRow("Label7") << "Label7" << lbl << form << "0" << false << "Jokerman" << 17 << true
                            << false;
    QTest::newRow("Label8") << "Label8" << lbl << form << "Level: " << false << "Jokerman" << 17
                            << true << false;
    QTest::newRow("Label9") << "Label9" << lbl << form << "0" << false << "Jokerman" << 17 << true
                            << false;
    QTest::newRow("Image4") << "Image4" << img << form << "" << true << "" << 0 << false << false;
    QTest::newRow("Image5") << "Image5" << img << form << "" << true << "" << 0 << false << false;
    QTest::newRow("Label14") << "Label14" << lbl << form << "of 12" << false << "Jokerman" << 17
                             << true << false;
    QTest::newRow("Image6") << "Image6" << img << form << "" << false << "" << 0 << false << false;
    QTest::newRow("CheckBox1") << "CheckBox1"
                               << "QCheckBox" << form << "Stay On Top" << false << "Jokerman" << 16
                               << false << false;
    QTest::newRow("CheckBox2") << "CheckBox2"
                               << "QCheckBox" << form << "Sound effects" << false << "Jokerman"
                               << 16 << false << false;
    QTest::newRow("Panel1") << "Panel1" << pnl << form << "" << false << "" << 0 << false << false;
    QTest::newRow("Label1") << "Label1" << lbl << "Panel1"
                            << "You LOST!" << false << "Segoe Print" << 48 << true << true;
    QTest::newRow("Button1") << "Button1"
                             << "QPushButton"
                             << "Panel1"
                             << "New GAME" << true << "Sitka Text" << 16 << false << false;
    QTest::newRow("Panel2") << "Panel2" << pnl << form << "" << false << "" << 0 << false << false;
    QTest::newRow("Label10") << "Label10" << lbl << "Panel2"
                             << QString::fromUtf8("You\xd0\xba name") << false << "Jokerman" << 16
                             << true << false;
    QTest::newRow("Label11") << "Label11" << lbl << "Panel2"
                             << "close" << true << "Jokerman" << 13 << true << true;
    QTest::newRow("Edit1") << "Edit1"
                           << "QLineEdit"
                           << "Panel2"
                           << "player" << false << "Tahoma" << 13 << false << false;
    QTest::newRow("Button3") << "Button3"
                             << "QPushButton"
                             << "Panel2"
                             << "START" << false << "Tahoma" << 11 << false << false;
    QTest::newRow("Panel3") << "Panel3" << pnl << form << "" << false << "" << 0 << false << false;
    QTest::newRow("Label12") << "Label12" << lbl << "Panel3"
                             << "close" << true << "Jokerman" << 13 << true << true;
    QTest::newRow("Label13") << "Label13" << lbl << "Panel3"
                             << "How to play the game Tessarin" << false << "Rockwell Extra Bold"
                             << 13 << false << false;
    QTest::newRow("Label2") << "Label2" << lbl << "Panel3"
                            << "eng" << true << "Ravie" << 11 << false << false;
    QTest::newRow("Label3") << "Label3" << lbl << "Panel3"
                            << "ukr" << true << "Ravie" << 11 << false << false;
    QTest::newRow("Memo1") << "Memo1"
                           << "QPlainTextEdit"
                           << "Panel3"
                           << "" << false << "Rockwell Condensed" << 19 << false << false;
}

void WindowLayoutAndLifecycle::controlsHaveTheirKindParentAndText()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QString, text);
    QFETCH(bool, handCursor);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, red);

    FormFixture f;
    auto *w = f.form().findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), kind);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QString shown;
    if (auto *l = qobject_cast<QLabel *>(w))
        shown = l->text();
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        shown = b->text();
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        shown = e->text();
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        shown = m->toPlainText();
    QCOMPARE(shown, text);
    QCOMPARE(w->cursor().shape() == Qt::PointingHandCursor, handCursor);
    // The panels' fonts are given when the panel is first opened (the loss
    // panel: laid out for a loss).
    if (parent == QLatin1String("Panel1"))
        f.form().showLossPanel();
    else if (parent == QLatin1String("Panel2"))
        f.form().Image4Click();
    else if (parent == QLatin1String("Panel3"))
        f.form().Image5Click();
    if (!family.isEmpty()) {
        // The design family where it is installed, else its stand-in asked
        // for directly.
        QCOMPARE(w->font().families().value(0), firstFamilyAskedFor(family));
        QCOMPARE(w->font().pixelSize(), pixels);
        // Rockwell Extra Bold and Ravie are heavy faces: their stand-ins are
        // the bold styles of Roboto Slab and Comfortaa.
        const bool heavy =
            family == QLatin1String("Rockwell Extra Bold") || family == QLatin1String("Ravie");
        QCOMPARE(w->font().bold(), bold || (heavy && !QFontDatabase::hasFamily(family)));
        QCOMPARE(w->font().stretch() == QFont::Condensed,
                 family == QLatin1String("Rockwell Condensed") &&
                     !QFontDatabase::hasFamily(family));
    }
    QCOMPARE(w->palette().color(QPalette::Active, QPalette::WindowText) == QColor(Qt::red), red);
}

void WindowLayoutAndLifecycle::controlsAreStackedInDesignOrder()
{
    FormFixture f;
    auto names = [](const QWidget *parent) {
        QStringList list;
        for (QObject *o : parent->children())
            if (o->isWidgetType() && !o->objectName().isEmpty() &&
                !o->objectName().startsWith(QLatin1String("qt_")))
                list << o->objectName();
        return list;
    };
    // children() lists siblings from the bottom of the stack to the top.
    QCOMPARE(
        names(&f.form()),
        QStringList({"Image1",    "landing",   "Image2",    "Image3", "Label4", "Label5",  "Label6",
                     "Label7",    "Label8",    "Label9",    "Image4", "Image5", "Label14", "Image6",
                     "CheckBox1", "CheckBox2", "CheckBox3", "Panel1", "Panel2", "Panel3"}));
    QCOMPARE(names(f.form().ui().Panel1), QStringList({"Label1", "Button1"}));
    QCOMPARE(names(f.form().ui().Panel2), QStringList({"Label10", "Label11", "Edit1", "Button3"}));
    QCOMPARE(names(f.form().ui().Panel3),
             QStringList({"Label12", "Label13", "Label2", "Label3", "Memo1"}));
}

void WindowLayoutAndLifecycle::formCreateLaysThePlayingAreaOut()
{
    FormFixture f;
    TForm1 &w = f.form();
    QCOMPARE(f.s().step, 50);
    QCOMPARE(f.s().tik, false);
    QCOMPARE(w.ui().Image1->geometry(), QRect(8, 0, 703, 513));
    QVERIFY(w.ui().Image1->picture().isNull());
    QCOMPARE(w.ui().Image2->geometry(), QRect(558, 0, 150, 150));
    QVERIFY(w.ui().Image2->isTransparent());
    QCOMPARE(w.ui().Image3->geometry(), QRect(518, 3, 32, 32));
    QCOMPARE(w.ui().Image6->geometry(), QRect(518, 46, 30, 30));
    QCOMPARE(w.ui().Image4->geometry(), QRect(518, 80, 32, 32));
    QCOMPARE(w.ui().Image5->geometry(), QRect(518, 120, 32, 32));
    QCOMPARE(w.ui().CheckBox1->pos(), QPoint(518, 279));
    QCOMPARE(w.ui().CheckBox2->pos(), QPoint(518, 256));
    QVERIFY(!w.ui().CheckBox1->isChecked());
    QVERIFY(w.ui().CheckBox2->isChecked());
    // "Sound effects" sits on a white background of its own.
    const QImage sound = w.ui().CheckBox2->grab().toImage();
    QCOMPARE(pixel(sound, sound.width() - 2, sound.height() / 2), QColor(Qt::white));
    QVERIFY(!w.ui().Image3->picture().isNull()); // the pictures come with the program
    QVERIFY(!w.ui().Image4->picture().isNull());
    QVERIFY(!w.ui().Image5->picture().isNull());

    // Loss panel at its design place until the first activation.
    QCOMPARE(w.ui().Panel1->pos(), QPoint(428, 416));
    QVERIFY(w.ui().Button1->isEnabled());
    QVERIFY(w.ui().Panel2->isHidden());
    QVERIFY(w.ui().Panel3->isHidden());
    QVERIFY(!w.ui().Button3->isEnabled());
    QCOMPARE(w.ui().Panel2->geometry(), QRect(80, 448, 329, 73));
    QCOMPARE(w.ui().Panel3->geometry(), QRect(507, 57, 433, 304));
    QCOMPARE(w.ui().Button1->geometry(), QRect(256, 208, 105, 41));
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            QCOMPARE(f.s().fig2[a][b], 0);
    // The rules see the board image where it is.
    QCOMPARE(f.game().image1.left, 8);
    QCOMPARE(f.game().image1.top, 0);
    QCOMPARE(f.game().image1.width, 703);
    QCOMPARE(f.game().image1.height, 513);
}

void WindowLayoutAndLifecycle::sideColumnFollowsTheRealLabelWidths()
{
    FormFixture f;
    TForm1 &w = f.form();
    const int valueLeft = w.ui().Label6->x() + w.ui().Label6->width() + 5;
    QCOMPARE(w.ui().Label6->x(), 518);
    QCOMPARE(w.ui().Label4->x(), 518);
    QCOMPARE(w.ui().Label8->x(), 518);
    QCOMPARE(w.ui().Label7->x(), valueLeft);
    QCOMPARE(w.ui().Label5->x(), valueLeft);
    QCOMPARE(w.ui().Label9->x(), valueLeft);
    QCOMPARE(w.ui().Label14->x(), w.ui().Label9->x() + w.ui().Label9->width() + 9);
    // Tops keep their design values; labels fit their text.
    QCOMPARE(w.ui().Label8->y(), 163);
    QCOMPARE(w.ui().Label6->y(), 194);
    QCOMPARE(w.ui().Label4->y(), 225);
    QCOMPARE(w.ui().Label6->size(), w.ui().Label6->sizeHint());
    QVERIFY(w.ui().Label6->width() > w.ui().Label4->width());

    // "of 12" stays where it was when the level grows to two digits.
    f.showAndActivate();
    const QPoint of12 = w.ui().Label14->pos();
    w.showLevel(12);
    QCOMPARE(w.ui().Label9->text(), QStringLiteral("12"));
    QCOMPARE(w.ui().Label9->size(), w.ui().Label9->sizeHint());
    QCOMPARE(w.ui().Label14->pos(), of12);
}

void WindowLayoutAndLifecycle::windowIsFixedAt727By540WithoutMaximise()
{
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    QCOMPARE(w.windowTitle(), QStringLiteral("Tessarin v 1.2"));
    // The icon: a 4-pixel purple ring around a transparent inside.
    const QImage icon = w.windowIcon().pixmap(QSize(32, 32)).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    for (const QPoint p :
         {QPoint(0, 0), QPoint(3, 16), QPoint(16, 3), QPoint(28, 31), QPoint(31, 16)})
        QCOMPARE(icon.pixelColor(p), QColor(128, 0, 128));
    for (const QPoint p : {QPoint(4, 4), QPoint(16, 16), QPoint(27, 27)})
        QCOMPARE(icon.pixelColor(p).alpha(), 0);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tessarin v1.2"));
    // The outer size is fixed; the client area is what the platform's frame
    // leaves of it.
    QCOMPARE(w.outerSize(), QSize(727, 540));
    const QMargins frame = w.windowHandle()->frameMargins();
    const QSize client(727 - frame.left() - frame.right(), 540 - frame.top() - frame.bottom());
    QCOMPARE(w.frameGeometry().size(), QSize(727, 540));
    QCOMPARE(w.size(), client);
    QCOMPARE(w.minimumSize(), client);
    QCOMPARE(w.maximumSize(), client);
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    w.resize(900, 700);
    QCOMPARE(w.size(), client);
    const QRect desk = w.screen()->availableGeometry();
    QVERIFY(qAbs(w.frameGeometry().center().x() - desk.center().x()) <= 1);
    QVERIFY(qAbs(w.frameGeometry().center().y() - desk.center().y()) <= 1);
}

void WindowLayoutAndLifecycle::firstActivationLoadsOnceAndRestsTheLossPanel()
{
    FormFixture f;
    TForm1 &w = f.form();
    {
        QFile ini(f.path(QStringLiteral("mms/set.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // record 123, score 45 (Base64 of the decimal texts)
        ini.write("[sets]\ndot1=MTIz\ndot2=NDU=\n");
    }
    QVERIFY(!w.activated());
    f.showAndActivate();
    QCOMPARE(f.s().maxscore, 123);
    QCOMPARE(f.s().score, 45);
    QCOMPARE(w.ui().Label5->text(), QStringLiteral("45"));
    QCOMPARE(w.ui().Label7->text(), QStringLiteral("123"));
    QCOMPARE(w.ui().Panel1->pos(), QPoint(1000, 416));
    QVERIFY(!w.ui().Button1->isEnabled());
    QVERIFY(!w.ui().Image1->picture().isNull());
    QVERIFY(!w.ui().Image2->picture().isNull());
    QVERIFY(!w.ui().Image6->picture().isNull());
    QVERIFY(f.errors.isEmpty());

    // Activated again (back from a message box or another program): no reload.
    f.s().score = 7;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &activate);
    w.hide();
    w.show();
    QCoreApplication::processEvents();
    QCOMPARE(f.s().score, 7);
}

void WindowLayoutAndLifecycle::stayOnTopChangesOnlyTheStacking()
{
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    const WId id = w.winId();
    const QRect geometry = w.geometry();
    const qint64 board = w.ui().Image1->picture().cacheKey();
    const qint64 figure = w.ui().Image2->picture().cacheKey();
    f.s().score = 33; // a reload would overwrite it

    for (bool onTop : {true, false}) {
        QTest::mouseClick(w.ui().CheckBox1, Qt::LeftButton, {},
                          QPoint(5, w.ui().CheckBox1->height() / 2));
        QCoreApplication::processEvents();
        QCOMPARE(w.ui().CheckBox1->isChecked(), onTop);
        QCOMPARE(bool(w.windowFlags() & Qt::WindowStaysOnTopHint), onTop);
        QCOMPARE(bool(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint), onTop);
        QCOMPARE(w.winId(), id);
        QCOMPARE(w.geometry(), geometry);
        QVERIFY(w.isVisible());
        QCOMPARE(w.ui().Image1->picture().cacheKey(), board);
        QCOMPARE(w.ui().Image2->picture().cacheKey(), figure);
        QCOMPARE(f.s().score, 33);
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    }
    QVERIFY(f.errors.isEmpty());
}

// Clicks through the window at the edges of each box's rectangle: "Sound
// effects" 518, 256, 137 x 17; "Stay On Top" 518, 279, 121 x 17; "Show
// landing" below them at the same pitch, 518, 302, 121 x 17. Each click
// toggles the box whose rectangle it falls in, and no other.
void WindowLayoutAndLifecycle::checkBoxesTakeClicksOnTheirWholeRectangle_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("box"); // the one box that toggles; empty: none

    const struct
    {
        const char *name;
        const char *box;
        QRect rect;
    } boxes[] = {
        {"Sound effects", "CheckBox2", QRect(518, 256, 137, 17)},
        {"Stay On Top", "CheckBox1", QRect(518, 279, 121, 17)},
        {"Show landing", "CheckBox3", QRect(518, 302, 121, 17)},
    };
    for (const auto &b : boxes) {
        const QRect &r = b.rect;
        const auto row = [&](const char *where, QPoint at, const char *box) {
            QTest::addRow("%s, %s", b.name, where) << at << QString::fromLatin1(box);
        };
        row("top-left corner", r.topLeft(), b.box);
        row("top row, middle", QPoint(r.center().x(), r.top()), b.box);
        row("top row, caption end", r.topRight(), b.box);
        row("bottom row, left", r.bottomLeft(), b.box);
        row("bottom row, middle", QPoint(r.center().x(), r.bottom()), b.box);
        row("bottom-right corner", r.bottomRight(), b.box);
        row("caption end, middle row", QPoint(r.right(), r.center().y()), b.box);
        row("one row below", QPoint(r.left() + 8, r.bottom() + 1), "");
    }
    QTest::newRow("one row above Sound effects") << QPoint(526, 255) << QString();
    QTest::newRow("right of Stay On Top") << QPoint(639, 287) << QString();
}

void WindowLayoutAndLifecycle::checkBoxesTakeClicksOnTheirWholeRectangle()
{
    QFETCH(QPoint, at);
    QFETCH(QString, box);
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    const QList<QCheckBox *> all{w.ui().CheckBox1, w.ui().CheckBox2, w.ui().CheckBox3};
    QList<bool> expected;
    for (QCheckBox *c : all)
        expected << (c->isChecked() != (c->objectName() == box));

    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();

    QList<bool> states;
    for (QCheckBox *c : all)
        states << c->isChecked();
    QCOMPARE(states, expected);
    QVERIFY(f.errors.isEmpty());
}

// Each caption in full, in its design font and size, though the letters of
// the font standing in for the designed one reach past the box's 17-pixel
// height and, for "Sound effects", past its 137-pixel width. The caption as
// the style places it (left, vertically centred in the box's contents) is
// drawn alone without any clipping; every one of its letters' pixels must be
// in the window as painted, its last column and its lowest and highest rows
// included.
void WindowLayoutAndLifecycle::checkBoxCaptionsArePaintedWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Sound effects") << "CheckBox2"
                                   << "Sound effects";
    QTest::newRow("Stay On Top") << "CheckBox1"
                                 << "Stay On Top";
    QTest::newRow("Show landing") << "CheckBox3"
                                  << "Show landing";
}

void WindowLayoutAndLifecycle::checkBoxCaptionsArePaintedWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, caption);
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    auto *check = w.findChild<QCheckBox *>(box);
    QVERIFY(check);
    QCOMPARE(check->text(), caption);
    QCOMPARE(check->font().pixelSize(), 16);
    QVERIFY(check->font().families().contains(QStringLiteral("Jokerman")) ||
            check->font().family() == QStringLiteral("okolaks"));

    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    const QRect contents =
        check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    QImage alone(w.size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    {
        QPainter p(&alone);
        p.setFont(check->font());
        p.setPen(Qt::black);
        p.drawText(contents.translated(check->pos()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, caption);
    }
    const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A letter pixel: dark where the caption's own drawing is mostly ink.
    QRect ink;
    int letters = 0, missing = 0;
    QList<QPoint> lost;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            if (qAlpha(alone.pixel(x, y)) < 200)
                continue;
            ink |= QRect(x, y, 1, 1);
            ++letters;
            if (qGray(shown.pixel(x, y)) > 128) {
                ++missing;
                lost << QPoint(x, y);
            }
        }
    QVERIFY(letters > 50);
    // The caption reaches past the box's design rectangle (the reason for
    // painting it whole), and no pixel of it is missing.
    QVERIFY2(!check->geometry().contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                                                              .arg(ink.x())
                                                              .arg(ink.y())
                                                              .arg(ink.width())
                                                              .arg(ink.height())));
    QVERIFY2(missing == 0,
             qPrintable(QStringLiteral("%1 of %2 letter pixels missing, the first at %3,%4")
                            .arg(missing)
                            .arg(letters)
                            .arg(lost.value(0).x())
                            .arg(lost.value(0).y())));
}

void WindowLayoutAndLifecycle::errorBoxTextGetsAFullStopAfterLettersAndDigits_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Unable to write to mms\\set.ini"
                            << "Unable to write to mms\\set.ini.";
    QTest::newRow("digit") << "code 12"
                           << "code 12.";
    QTest::newRow("quote") << "'x' is not a valid integer value"
                           << "'x' is not a valid integer value.";
    QTest::newRow("quote last") << "Cannot open \"a\""
                                << "Cannot open \"a\"";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("slash") << "path/"
                           << "path/.";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("cyrillic") << QString::fromUtf8("\xd0\xba") << QString::fromUtf8("\xd0\xba.");
}

void WindowLayoutAndLifecycle::errorBoxTextGetsAFullStopAfterLettersAndDigits()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(tessarin::ErrorReport::boxText(message), shown);
    QCOMPARE(tessarin::ErrorReport::title(), QStringLiteral("Tessarin v1.2"));
}

void WindowLayoutAndLifecycle::missingBackgroundEndsTheActivationWithAnErrorBox()
{
    FormFixture f;
    TForm1 &w = f.form();
    QVERIFY(QFile::remove(f.path(QStringLiteral("mms/fon.bmp"))));
    f.showAndActivate();
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors.first().contains(QLatin1String("fon.bmp")), qPrintable(f.errors.first()));
    // The board was painted before the failure; the steps after it never ran.
    QVERIFY(!w.ui().Image1->picture().isNull());
    QVERIFY(w.ui().Image6->picture().isNull());
    QVERIFY(w.ui().Image2->picture().isNull());
    QCOMPARE(w.ui().Panel1->pos(), QPoint(428, 416));
    QVERIFY(w.ui().Button1->isEnabled());

    // The game goes on: a refresh with the bitmap back paints again.
    QVERIFY(QFile::copy(QStringLiteral(TESSARIN_DATA_DIR "/mms/fon.bmp"),
                        f.path(QStringLiteral("mms/fon.bmp"))));
    f.s().score = 10;
    QTest::mouseClick(w.ui().Image3, Qt::LeftButton, {}, QPoint(16, 16));
    QCOMPARE(f.s().score, 5);
    QVERIFY(!w.ui().Image6->picture().isNull());
    QVERIFY(!w.ui().Image2->picture().isNull());
    QCOMPARE(f.errors.size(), 1);
}

void WindowLayoutAndLifecycle::failedSaveKeepsTheWindowOpen()
{
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    QVERIFY(QDir(f.path(QStringLiteral("mms"))).removeRecursively());
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(f.errors.first(), QStringLiteral("Unable to write to mms\\set.ini."));
    // Every later attempt tries again and asks; "Keep playing" keeps it open.
    QVERIFY(!w.close());
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(f.questions.size(), 1);
    QVERIFY(w.isVisible());
    // The folder back: the next close saves, without asking.
    QVERIFY(QDir().mkdir(f.path(QStringLiteral("mms"))));
    QVERIFY(w.close());
    QCOMPARE(f.questions.size(), 1);
    QVERIFY(QFile::exists(f.path(QStringLiteral("mms/set.ini"))));
}

void WindowLayoutAndLifecycle::quitQuestionKeepsPlayingUnlessChosen_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("quits");
    QTest::newRow("Return") << "return" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("click on Keep playing") << "keep" << false;
    QTest::newRow("click on Quit without saving") << "quit" << true;
}

void WindowLayoutAndLifecycle::quitQuestionKeepsPlayingUnlessChosen()
{
    QFETCH(QString, answer);
    QFETCH(bool, quits);
    QString text, informative, caption, defaultButton;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        informative = box->informativeText();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        auto button = [box](const char *label) {
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QLatin1String(label))
                    return b;
            return static_cast<QAbstractButton *>(nullptr);
        };
        if (answer == QLatin1String("return"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (answer == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            button(answer == QLatin1String("quit") ? "Quit without saving" : "Keep playing")
                ->click();
    });
    const bool quit = tessarin::askQuitWithoutSaving(nullptr, QStringLiteral("Permission denied"),
                                                     QStringLiteral("/home/p/mms/set.ini"));
    QCOMPARE(quit, quits);
    QCOMPARE(caption, QStringLiteral("Tessarin v1.2"));
    QCOMPARE(text, QStringLiteral("Quit without saving?"));
    QVERIFY(informative.contains(QStringLiteral("Permission denied")));
    QVERIFY(informative.contains(QStringLiteral("/home/p/mms/set.ini")));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Keep playing", "Quit without saving"}));
    QCOMPARE(defaultButton, QStringLiteral("Keep playing"));
}

void WindowLayoutAndLifecycle::quitQuestionKeepsThePathOnOneLine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("whole");
    QTest::newRow("short") << "/home/p/mms/set.ini" << true;
    QTest::newRow("the installed launcher's")
        << "/home/someone/.local/share/tessarin/mms/set.ini" << true;
    QString deep = QStringLiteral("/home/p");
    for (int i = 0; i < 14; ++i)
        deep += QStringLiteral("/folder-%1-of-a-deep-tree").arg(i);
    QTest::newRow("longer than the box") << deep + QStringLiteral("/mms/set.ini") << false;
}

// The folder's path, on one line of the question: shown whole where it fits,
// and with its middle left out where it does not, its start and its file name
// kept. Never broken after a "/", which reads as two paths.
void WindowLayoutAndLifecycle::quitQuestionKeepsThePathOnOneLine()
{
    QFETCH(QString, path);
    QFETCH(bool, whole);
    QStringList lines;
    int labelWidth = 0;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(label);
        labelWidth = label->contentsRect().width();
        // The label's text laid out as the label lays it out.
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            document.setHtml(label->text());
        else
            document.setPlainText(label->text());
        document.setTextWidth(labelWidth);
        document.size(); // lays every block out
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            QTextLayout *layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
                QVERIFY2(line.naturalTextWidth() <= labelWidth + 1, qPrintable(lines.last()));
            }
        }
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QVERIFY(!tessarin::askQuitWithoutSaving(nullptr, QStringLiteral("Permission denied"), path));
    QVERIFY(labelWidth > 0);
    const QString start = path.left(path.indexOf(QLatin1Char('/'), 1) + 1); // "/home/"
    QStringList pathLines;
    for (const QString &line : lines)
        if (line.contains(start) || line.contains(QLatin1String("set.ini")))
            pathLines << line;
    // One line holds the path from its start to the file's name.
    QVERIFY2(pathLines.size() == 1, qPrintable(lines.join(QLatin1String(" | "))));
    const QString shown = pathLines.first();
    const qsizetype from = shown.indexOf(start);
    QVERIFY2(from >= 0 && shown.indexOf(QLatin1String("/mms/set.ini"), from) > from,
             qPrintable(shown));
    if (whole)
        QVERIFY2(shown.contains(path), qPrintable(shown));
    else
        QVERIFY2(shown.contains(QChar(0x2026)) && !shown.contains(path), qPrintable(shown));
}

void WindowLayoutAndLifecycle::closeWritesTheSavedGame()
{
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    f.s().score = 45;
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QFile ini(f.path(QStringLiteral("mms/set.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("dot2=NDU="));
    QVERIFY(f.errors.isEmpty());
}

namespace {

// Notes a fact (whether the sound engine is there, say) at every painting of
// the board with the game on it. The board is found by name: asking ui() for
// it would make the controls the window makes after its first frame.
class BoardPaintWatch : public QObject
{
public:
    BoardPaintWatch(tessarin::TForm1 &form, std::function<bool()> fact)
        : m_board(form.findChild<tessarin::ImageControl *>(QStringLiteral("Image1"))),
          m_fact(std::move(fact))
    {
        m_board->installEventFilter(this);
    }
    QList<bool> atPaint;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_board->picture().isNull())
            atPaint << m_fact();
        return false;
    }

private:
    tessarin::ImageControl *m_board;
    std::function<bool()> m_fact;
};

} // namespace

// Qt Multimedia's backend (its threads, the connection to the audio server)
// is no part of the start: not before the board has been painted with the
// saved game, nor while the window is left alone, but at the player's first
// press or key.
void WindowLayoutAndLifecycle::soundEngineStartsAtTheFirstPressOrKey_data()
{
    QTest::addColumn<bool>("press");
    QTest::newRow("a press on the figure") << true;
    QTest::newRow("an arrow key") << false;
}

void WindowLayoutAndLifecycle::soundEngineStartsAtTheFirstPressOrKey()
{
    QFETCH(bool, press);
    FormFixture f;
    BoardPaintWatch watch(f.form(), [&] { return f.form().soundStarted(); });
    QVERIFY(!f.form().soundStarted());
    f.showAndActivate();
    QTRY_VERIFY(!watch.atPaint.isEmpty());
    QCOMPARE(watch.atPaint.first(), false);
    // No event follows an engine start that never comes (a timer may bring it): a quiet spell.
    QTest::qWait(300);
    QVERIFY(!f.form().soundStarted());
    if (press) {
        QTest::mousePress(f.form().ui().Image2, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(f.form().ui().Image2, Qt::LeftButton, {}, QPoint(10, 10));
    } else {
        QTest::keyClick(f.form().windowHandle(), Qt::Key_Left);
    }
    QTRY_VERIFY(f.form().soundStarted());
    QVERIFY(f.errors.isEmpty());
}

// A request that comes while the window is still coming up (a key before the
// saved game is loaded) is not forgotten: the engine starts once the load is
// done.
void WindowLayoutAndLifecycle::requestBeforeTheLoadStartsTheSoundEngineAfterIt()
{
    FormFixture f;
    f.form().act(tessarin::PlayAction::ReadStatus);
    QVERIFY(!f.form().soundStarted());
    f.showAndActivate();
    QTRY_VERIFY(f.form().soundStarted());
    QVERIFY(f.errors.isEmpty());
}

// A cue raised before that frame is not lost: it starts the engine, and the
// cue plays once its file has loaded. With "Sound effects" unticked no cue
// starts anything.
void WindowLayoutAndLifecycle::cueBeforeTheFirstFrameStartsTheSoundEngine()
{
    FormFixture f;
    f.form().ui().CheckBox2->setChecked(false);
    f.form().playCue(tessarin::Cue::Placement);
    QVERIFY(!f.form().soundStarted());
    f.form().ui().CheckBox2->setChecked(true);
    f.form().playCue(tessarin::Cue::Placement);
    QVERIFY(f.form().soundStarted());
}

// The name box and the help text lay their text out in two fonts the moment
// they are made, and nothing on the first frame shows them: the window makes
// them after that frame, or as soon as something needs them. Wherever they
// come from, they stand where the design puts them.
void WindowLayoutAndLifecycle::nameBoxAndHelpTextComeAfterTheFirstFrame_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("window left alone") << "alone";
    QTest::newRow("NEW clicked") << "new";
    QTest::newRow("Ctrl+N") << "ctrl+n";
    QTest::newRow("help opened") << "help";
    QTest::newRow("name panel shown by itself") << "show";
    QTest::newRow("the controls asked for") << "ui";
}

void WindowLayoutAndLifecycle::nameBoxAndHelpTextComeAfterTheFirstFrame()
{
    QFETCH(QString, how);
    FormFixture f{FormFixture::AsStarted{}};
    TForm1 &w = f.form();
    // Whether they were there at each painting of the board with the game.
    BoardPaintWatch watch(
        w, [&] { return w.findChild<QLineEdit *>() || w.findChild<QPlainTextEdit *>(); });

    f.showAndActivate();
    QTRY_VERIFY(!watch.atPaint.isEmpty());
    QCOMPARE(watch.atPaint.first(), false);
    auto *panel2 = w.findChild<tessarin::PanelControl *>(QStringLiteral("Panel2"));
    auto *panel3 = w.findChild<tessarin::PanelControl *>(QStringLiteral("Panel3"));
    QVERIFY(panel2 && panel3);
    if (how == QLatin1String("alone")) {
        QVERIFY(!w.findChild<QLineEdit *>());
        QTRY_VERIFY_WITH_TIMEOUT(w.findChild<QLineEdit *>(), 3000);
    } else if (how == QLatin1String("new")) {
        QTest::mouseClick(w.findChild<QWidget *>(QStringLiteral("Image4")), Qt::LeftButton);
    } else if (how == QLatin1String("ctrl+n")) {
        QTest::keyClick(w.windowHandle(), Qt::Key_N, Qt::ControlModifier);
    } else if (how == QLatin1String("help")) {
        QTest::keyClick(w.windowHandle(), Qt::Key_F1);
    } else if (how == QLatin1String("show")) {
        panel2->show();
    } else {
        QVERIFY(w.ui().Edit1);
    }

    auto *edit = w.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *memo = w.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(edit && memo);
    QCOMPARE(w.ui().Edit1, edit);
    QCOMPARE(w.ui().Memo1, memo);
    QCOMPARE(edit->parentWidget(), panel2);
    QCOMPARE(memo->parentWidget(), panel3);
    QCOMPARE(edit->text(), QStringLiteral("player"));
    // The name as the box was made with it: nothing for Ctrl+Z to take back.
    QVERIFY(!edit->isUndoAvailable());
    QVERIFY(!edit->isModified());
    QCOMPARE(edit->geometry(),
             QRect(114 + panel2->clientOffset(), 29 + panel2->clientOffset(), 136, 24));
    QCOMPARE(memo->height(), 277);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(edit->accessibleName(), QStringLiteral("Your name"));
    QCOMPARE(memo->accessibleName(), QStringLiteral("How to play"));
    // Shown with their panel, and only then.
    QCOMPARE(edit->isVisible(), panel2->isVisible());
    QCOMPARE(memo->isVisible(), panel3->isVisible());
    QCOMPARE(panel2->isVisible(), how == "new" || how == "ctrl+n" || how == "show");
    QCOMPARE(panel3->isVisible(), how == "help");
    if (panel2->isVisible()) {
        QCOMPARE(edit->font().families().value(0), firstFamilyAskedFor(QStringLiteral("Tahoma")));
        QCOMPARE(edit->font().pixelSize(), 13);
    }
    if (how == QLatin1String("ctrl+n"))
        QCOMPARE(QApplication::focusWidget(), edit);
    if (how == QLatin1String("help")) {
        QCOMPARE(memo->document()->firstBlock().text(),
                 QStringLiteral("Game for the development of logic, version 1.1"));
        QCOMPARE(memo->font().pixelSize(), 19);
    }

    // Under START in the name panel, and between "Show landing" and START,
    // the help text after START, on the keyboard's way round.
    QStringList children;
    for (QObject *o : panel2->children())
        if (o->isWidgetType() && !o->objectName().startsWith(QLatin1String("qt_")) &&
            !o->inherits("QFocusFrame"))
            children << o->objectName();
    QCOMPARE(children, QStringList({"Label10", "Label11", "Edit1", "Button3"}));
    QStringList chain;
    QWidget *start = w.findChild<QWidget *>(QStringLiteral("Button1"));
    for (QWidget *x = start->nextInFocusChain(); x != start; x = x->nextInFocusChain())
        if ((x->focusPolicy() & Qt::TabFocus) && !x->objectName().isEmpty())
            chain << x->objectName();
    // The board first, where the play is, then the refresh, NEW and
    // information pictures and the check boxes; the panels' "close", "eng"
    // and "ukr" last (while a panel is open, Tab goes round its own controls
    // in its own order).
    QCOMPARE(chain, QStringList({"Image1", "Image3", "Image4", "Image5", "CheckBox2", "CheckBox1",
                                 "CheckBox3", "Edit1", "Button3", "Memo1", "Label11", "Label12",
                                 "Label2", "Label3"}));
    QVERIFY(f.errors.isEmpty());
}

QTEST_MAIN(WindowLayoutAndLifecycle)
#include "app_window_layout_and_lifecycle.moc"
