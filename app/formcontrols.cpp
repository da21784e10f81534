// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formcontrols.h"

#include "app/builtinpictures.h"
#include "app/clicklabel.h"
#include "app/designpalette.h"
#include "app/gamefonts.h"
#include "app/imagecontrol.h"
#include "app/landingoverlay.h"
#include "app/panelcontrol.h"
#include "app/rectcheckbox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace tessarin {

namespace {

void hand(QWidget *w)
{
    w->setCursor(Qt::PointingHandCursor);
}

// The name box's and the help text's panel fonts, given by applyPanelFonts or,
// when the panel came first, as they are made.
void nameBoxFont(QLineEdit *box)
{
    box->setFont(GameFonts::font(QStringLiteral("Tahoma"), 13));
}

void helpTextFont(QPlainTextEdit *text)
{
    text->setFont(GameFonts::font(QStringLiteral("Rockwell Condensed"), 19));
}

// The name box and the help text lay their (empty) text out as they are made,
// in the application's font and then in their own. Under their panels that
// would be the window's Tahoma 11, which no control shows (the panels give
// them fonts of their own) and which would cost its font engine. So they are
// made without a parent, where their font is the application's, and until
// their panel gives them theirs they have a font the first frame loaded.
template <typename Control> Control *madeInFont(QWidget *parent, const QFont &font)
{
    auto *control = new Control;
    control->setFont(font);
    control->setParent(parent);
    return control;
}

} // namespace

FormControls createFormControls(QWidget *form)
{
    FormControls c;
    // Set before any control exists, so that every one inherits it.
    form->setPalette(designPalette());
    const QFont jokerman17 = GameFonts::font(QStringLiteral("Jokerman"), 17, true);
    const QFont jokerman16 = GameFonts::font(QStringLiteral("Jokerman"), 16);

    auto image = [form](const char *name, int left, int top, int width, int height) {
        auto *i = new ImageControl(QString::fromLatin1(name), form);
        i->setGeometry(left, top, width, height);
        return i;
    };
    auto label = [](const char *name, const QString &text, QWidget *parent, const QFont &font,
                    int left, int top) {
        auto *l = new ClickLabel(QString::fromLatin1(name), text, parent, font);
        l->move(left, top);
        return l;
    };
    // The panels' labels get their fonts and sizes when their panel is first
    // shown, or the loss panel first painted or laid out (applyPanelFonts).
    auto panelLabel = [](const char *name, const QString &text, QWidget *parent, int left,
                         int top) {
        auto *l = new ClickLabel(QString::fromLatin1(name), text, parent, ClickLabel::SizeLater{});
        l->move(left, top);
        return l;
    };

    c.Image1 = image("Image1", 8, 8, 385, 401);
    c.Image2 = image("Image2", 448, 8, 97, 81);
    c.Image2->setTransparent(true);
    c.Image2->setMouseTracking(true);
    c.Image3 = image("Image3", 399, 8, 32, 32);
    c.Image3->setPicture(builtInPicture(BuiltInPicture::Refresh));
    hand(c.Image3);

    c.Label4 = label("Label4", QStringLiteral("Score:"), form, jokerman17, 399, 225);
    c.Label5 = label("Label5", QStringLiteral("0"), form, jokerman17, 488, 225);
    c.Label6 = label("Label6", QStringLiteral("Record: "), form, jokerman17, 399, 194);
    c.Label7 = label("Label7", QStringLiteral("0"), form, jokerman17, 488, 194);
    c.Label8 = label("Label8", QStringLiteral("Level: "), form, jokerman17, 399, 163);
    c.Label9 = label("Label9", QStringLiteral("0"), form, jokerman17, 488, 163);

    // The badge and the information pictures have the look of JPEGs and, as
    // JPEGs, no alpha: nothing in them is see-through, whatever their
    // transparent flag says. Compiled in, so no image reader runs at start.
    c.Image4 = image("Image4", 399, 80, 32, 32);
    c.Image4->setPicture(builtInPicture(BuiltInPicture::New));
    hand(c.Image4);
    c.Image5 = image("Image5", 399, 120, 32, 32);
    c.Image5->setPicture(builtInPicture(BuiltInPicture::Info));
    hand(c.Image5);
    c.Label14 = label("Label14", QStringLiteral("of 12"), form, jokerman17, 515, 163);
    c.Image6 = image("Image6", 399, 46, 30, 30);

    auto checkBox = [form](const char *name, const QString &text, const QFont &font, int left,
                           int top, int width, int height) {
        auto *box = new RectCheckBox(text, form);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(font);
        // The design rectangle, whatever the font's line height: the boxes
        // stand 23 pixels apart, and a taller box would cover the next one.
        box->setGeometry(left, top, width, height);
        return box;
    };
    c.CheckBox1 =
        checkBox("CheckBox1", QStringLiteral("Stay On Top"), jokerman16, 399, 279, 121, 17);
    c.CheckBox2 =
        checkBox("CheckBox2", QStringLiteral("Sound effects"), jokerman16, 399, 256, 137, 17);
    c.CheckBox2->setChecked(true);
    c.CheckBox2->setAutoFillBackground(true);
    c.CheckBox2->setBackgroundRole(QPalette::Window); // a button's own role is Button
    {
        QPalette p = c.CheckBox2->palette();
        p.setColor(QPalette::Window, Qt::white);
        c.CheckBox2->setPalette(p);
    }
    //: Check box: while the figure is dragged, the cells it would take are
    //: outlined. Keep it short: the box is as wide as "Stay On Top".
    c.CheckBox3 =
        checkBox("CheckBox3", QCoreApplication::translate("tessarin::FormControls", "Show landing"),
                 jokerman16, 399, 302, 121, 17);

    c.Panel1 = new PanelControl(QStringLiteral("Panel1"), form);
    c.Panel1->setGeometry(428, 416, 489, 305);
    c.Label1 = panelLabel("Label1", QStringLiteral("You LOST!"), c.Panel1, 176, 96);
    c.Label1->setPalette(withTextColour(c.Label1->palette(), clRed));
    c.Button1 = new QPushButton(QStringLiteral("New GAME"), c.Panel1);
    c.Button1->setObjectName(QStringLiteral("Button1"));
    c.Button1->setGeometry(256, 208, 105, 41);
    hand(c.Button1);

    c.Panel2 = new PanelControl(QStringLiteral("Panel2"), form, true, 5);
    c.Panel2->setGeometry(80, 448, 329, 73);
    c.Label10 = panelLabel("Label10", QStringLiteral("You\u043A name"), c.Panel2, 0, 0);
    c.Panel2->place(c.Label10, 13, 29);
    c.Label11 = panelLabel("Label11", QStringLiteral("close"), c.Panel2, 0, 0);
    c.Panel2->place(c.Label11, 279, 3);
    c.Label11->setPalette(withTextColour(c.Label11->palette(), clRed));
    hand(c.Label11);
    // Edit1 comes later (makeLateControls).
    c.Button3 = new QPushButton(QStringLiteral("START"), c.Panel2);
    c.Button3->setObjectName(QStringLiteral("Button3"));
    c.Button3->resize(57, 25);
    c.Panel2->place(c.Button3, 256, 29);

    c.Panel3 = new PanelControl(QStringLiteral("Panel3"), form);
    c.Panel3->setGeometry(507, 57, 433, 304);
    c.Label12 = panelLabel("Label12", QStringLiteral("close"), c.Panel3, 388, 0);
    c.Label12->setPalette(withTextColour(c.Label12->palette(), clRed));
    hand(c.Label12);
    c.Panel3->anchorTopRight(c.Label12);
    c.Label13 =
        panelLabel("Label13", QStringLiteral("How to play the game Tessarin"), c.Panel3, 4, 7);
    c.Label2 = panelLabel("Label2", QStringLiteral("eng"), c.Panel3, 314, 3);
    hand(c.Label2);
    c.Panel3->anchorTopRight(c.Label2);
    c.Label3 = panelLabel("Label3", QStringLiteral("ukr"), c.Panel3, 344, 4);
    hand(c.Label3);
    c.Panel3->anchorTopRight(c.Label3);
    // Memo1 comes later (makeLateControls).

    // Directly above the board image and below the figure image; the panels
    // and every other control stay above it.
    c.landing = new LandingOverlay(QStringLiteral("landing"), form);
    c.landing->stackUnder(c.Image2);
    c.landing->hide();

    // Tab order: the loss panel, "Sound effects", "Stay On Top", the name
    // panel, the help panel.
    QWidget::setTabOrder(c.Button1, c.CheckBox2);
    QWidget::setTabOrder(c.CheckBox2, c.CheckBox1);
    QWidget::setTabOrder(c.CheckBox1, c.CheckBox3);
    // The name box goes between "Show landing" and START, the help text after
    // START (makeLateControls).
    QWidget::setTabOrder(c.CheckBox3, c.Button3);
    return c;
}

void FormControls::applyPanelFonts(const QWidget *panel)
{
    auto labelFont = [](ClickLabel *l, const QFont &font) {
        l->setFont(font);
        l->adjustSize();
    };
    if (panel == Panel1 && !lossPanelFonts) {
        lossPanelFonts = true;
        labelFont(Label1, GameFonts::font(QStringLiteral("Segoe Print"), 48, true));
        Button1->setFont(GameFonts::font(QStringLiteral("Sitka Text"), 16));
    } else if (panel == Panel2 && !namePanelFonts) {
        namePanelFonts = true;
        labelFont(Label10, GameFonts::font(QStringLiteral("Jokerman"), 16, true));
        labelFont(Label11, GameFonts::font(QStringLiteral("Jokerman"), 13, true));
        if (Edit1)
            nameBoxFont(Edit1);
    } else if (panel == Panel3 && !helpPanelFonts) {
        helpPanelFonts = true;
        const QFont ravie11 = GameFonts::font(QStringLiteral("Ravie"), 11);
        labelFont(Label12, GameFonts::font(QStringLiteral("Jokerman"), 13, true));
        labelFont(Label13, GameFonts::font(QStringLiteral("Rockwell Extra Bold"), 13));
        labelFont(Label2, ravie11);
        labelFont(Label3, ravie11);
        if (Memo1)
            helpTextFont(Memo1);
    }
}

bool FormControls::makeLateControls()
{
    if (Edit1)
        return false;
    // Each stands where it would had it been made with the rest: the name box
    // under START and after "Show landing" in the tab order, the help text on
    // top of its panel and after START.
    Edit1 = madeInFont<QLineEdit>(Panel2, CheckBox1->font());
    // Given after: as it is made, a line edit lays its text out three times,
    // where an empty one costs no shaping.
    Edit1->setText(QStringLiteral("player"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->resize(136, 24);
    Panel2->place(Edit1, 114, 29);
    Edit1->stackUnder(Button3);
    QWidget::setTabOrder(CheckBox3, Edit1);
    QWidget::setTabOrder(Edit1, Button3);

    Memo1 = madeInFont<QPlainTextEdit>(Panel3, CheckBox1->font());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setGeometry(1, 26, 431, 277);
    Panel3->alignBottom(Memo1);
    QWidget::setTabOrder(Button3, Memo1);

    if (namePanelFonts)
        nameBoxFont(Edit1);
    if (helpPanelFonts)
        helpTextFont(Memo1);
    // Made while their panel is open: shown as the others were with it.
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Memo1)})
        if (w->parentWidget()->isVisible())
            w->show();
    return true;
}

bool clickReaches(const QWidget *control)
{
    if (!control->isVisible() || !control->isEnabled())
        return false;
    const QWidget *window = control->window();
    return window->childAt(control->mapTo(window, control->rect().center())) == control;
}

} // namespace tessarin
