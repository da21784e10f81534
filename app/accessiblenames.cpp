// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The names and descriptions of the window's controls, and the names that
// follow the game.
#include "app/accessibility.h"

#include "app/accessibleproperties.h"
#include "app/clicklabel.h"
#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace tessarin {

namespace {

using namespace AccessibleProperties;

// The names and descriptions, in the player's language.
struct Words
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::Accessibility)
};

void describe(QWidget *w, const QString &kind, const QString &name, const QString &description)
{
    if (!kind.isEmpty())
        w->setProperty(kindProperty, kind);
    if (!name.isEmpty())
        w->setAccessibleName(name);
    if (!description.isEmpty())
        w->setAccessibleDescription(description);
}

// `caption` holds %1 where the value goes.
void valueLabel(QWidget *label, const QString &caption)
{
    label->setProperty(kindProperty, valueKind);
    label->setProperty(captionProperty, caption);
}

// "a", "a and b", "a, b and c".
QString joined(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    //: Between the items of a list but the last two: "1, 2 and 10".
    const QString separator = Words::tr(", ");
    //: The last two items of a list: "1, 2 and 10", "left and middle".
    return Words::tr("%1 and %2")
        .arg(QStringList(items.mid(0, items.size() - 1)).join(separator), items.back());
}

// A caption of the window stays English in every language, and is the
// control's name, as a player who speaks to the computer says what is on
// screen. Its meaning in the player's language, where that differs, comes
// first in the description, so that the listener hears it in their language.
QString withMeaning(const QString &caption, const QString &meaning, const QString &description)
{
    if (meaning == caption || meaning.isEmpty())
        return description;
    if (description.isEmpty())
        return meaning;
    //: A caption's meaning, then what the control does: "Нова гра. Починає…"
    return Words::tr("%1. %2").arg(meaning, description);
}

void setNameIfChanged(QWidget *w, const QString &name)
{
    // Setting the name raises a name change for screen readers.
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
}

} // namespace

namespace Accessibility {

void nameControls(const FormControls &ui)
{
    describe(ui.Image1, graphicKind, {}, {});
    describe(ui.Image2, graphicKind, {},
             Words::tr("Drag it onto free cells of the board, or move it with the arrow "
                       "keys and drop it with Enter; Escape puts it back"));
    describe(ui.Image6, graphicKind, {},
             Words::tr("Comes to the tray when the figure to place is placed or "
                       "refreshed"));
    describe(ui.Image3, buttonKind, Words::tr("Refresh: next figure for 5 points"),
             Words::tr("Replaces the figure to place by the next figure and takes 5 "
                       "points; a score below zero loses the game (key R)"));
    describe(ui.Image4, buttonKind, Words::tr("New game"),
             Words::tr("Asks for the player's name; START begins a new game (Ctrl+N)"));
    describe(ui.Image5, buttonKind, Words::tr("Help"),
             Words::tr("How to play, in English or Ukrainian (F1)"));

    // The captions beside the values, read on their own when a reader walks
    // the window.
    describe(ui.Label4, {}, {},
             withMeaning(ui.Label4->text(),
                         //: The meaning of the caption "Score:", said as its description.
                         Words::tr("Score:"), {}));
    describe(ui.Label6, {}, {},
             withMeaning(ui.Label6->text(),
                         //: The meaning of the caption "Record: ", said as its description.
                         Words::tr("Record: "), {}));
    describe(ui.Label8, {}, {},
             withMeaning(ui.Label8->text(),
                         //: The meaning of the caption "Level: ", said as its description.
                         Words::tr("Level: "), {}));
    describe(ui.Label14, {}, {},
             withMeaning(ui.Label14->text(),
                         //: The meaning of the caption "of 12" (after the level), said as its
                         //: description.
                         Words::tr("of 12"), {}));
    describe(ui.Label1, {}, {},
             withMeaning(ui.Label1->text(),
                         //: The meaning of the caption "You LOST!", said as its description.
                         Words::tr("You LOST!"), {}));
    valueLabel(ui.Label5, Words::tr("Score: %1"));
    valueLabel(ui.Label7, Words::tr("Record: %1"));
    valueLabel(ui.Label9, Words::tr("Level: %1 of 12"));

    describe(ui.CheckBox1, {}, {},
             withMeaning(
                 ui.CheckBox1->text(),
                 //: The meaning of the caption "Stay On Top"; said first in the box's description.
                 Words::tr("Stay On Top"), Words::tr("Keeps the window above other windows")));
    describe(
        ui.CheckBox2, {}, {},
        withMeaning(
            ui.CheckBox2->text(),
            //: The meaning of the caption "Sound effects"; said first in the box's description.
            Words::tr("Sound effects"), Words::tr("Plays the game's sounds")));
    describe(ui.CheckBox3, {}, {},
             Words::tr("Shows where the figure would land while it is moved"));

    // The loss panel is named by what it shows.
    describe(ui.Panel1, {}, ui.Label1->text(),
             withMeaning(
                 ui.Label1->text(),
                 //: The meaning of the caption "You LOST!"; said as the loss panel's description.
                 Words::tr("You LOST!"), {}));
    gameLost(ui, QString());

    describe(ui.Panel2, {}, Words::tr("New game"), {});
    describe(ui.Label10, {}, Words::tr("Your name"), {});
    if (ui.Edit1)
        nameLateControls(ui);
    describe(
        ui.Button3, {}, {},
        withMeaning(ui.Button3->text(),
                    //: The meaning of the caption "START"; said first in the button's description.
                    Words::tr("START"), Words::tr("Starts a new game under this name")));
    describe(ui.Label11, buttonKind, Words::tr("Close"),
             Words::tr("Closes the name panel; the game goes on"));

    describe(ui.Label13, {}, {},
             withMeaning(ui.Label13->text(),
                         //: The meaning of the help heading "How to play the game
                         //: Tessarin", said as its description.
                         Words::tr("How to play the game Tessarin"), {}));
    describe(ui.Panel3, {}, Words::tr("Help"), {});
    describe(ui.Label12, buttonKind, Words::tr("Close"), Words::tr("Closes the help"));
    describe(ui.Label2, buttonKind, Words::tr("English"), Words::tr("Shows the help in English"));
    describe(ui.Label3, buttonKind, Words::tr("Ukrainian"),
             Words::tr("Shows the help in Ukrainian"));
}

void gameLost(const FormControls &ui, const QString &words)
{
    const QString description = withMeaning(
        ui.Button1->text(),
        //: The meaning of the caption "New GAME"; said first in the button's description.
        Words::tr("New GAME"), Words::tr("Starts a new game; the record stays"));
    ui.Button1->setAccessibleDescription(words.isEmpty() ? description
                                                         : words + QLatin1Char(' ') + description);
}

void nameLateControls(const FormControls &ui)
{
    describe(ui.Edit1, {}, Words::tr("Your name"), Words::tr("The player's name for the new game"));
    // The help opens in English: the way to the other language is said
    // with the text, in the player's language.
    describe(ui.Memo1, {}, Words::tr("How to play"),
             Words::tr("In English. Tab leads to \u201Cukr\u201D, the help in Ukrainian."));
}

QString figureWords(const Figure &figure)
{
    static const char *const rows[] = {"", QT_TRANSLATE_NOOP("tessarin::Accessibility", "top row"),
                                       QT_TRANSLATE_NOOP("tessarin::Accessibility", "middle row"),
                                       QT_TRANSLATE_NOOP("tessarin::Accessibility", "bottom row")};
    //: The cells of a figure's row: "top row left and middle".
    static const char *const columns[] = {"", QT_TRANSLATE_NOOP("tessarin::Accessibility", "left"),
                                          QT_TRANSLATE_NOOP("tessarin::Accessibility", "middle"),
                                          QT_TRANSLATE_NOOP("tessarin::Accessibility", "right")};
    QStringList parts;
    int cells = 0;
    for (int a = 1; a <= 3; ++a) {
        QStringList filled;
        for (int b = 1; b <= 3; ++b)
            if (figure[a][b] == 1)
                filled << Words::tr(columns[b]);
        cells += static_cast<int>(filled.size());
        if (!filled.isEmpty())
            //: A row of a figure and its cells: "top row left and middle".
            parts << Words::tr("%1 %2").arg(Words::tr(rows[a]), joined(filled));
    }
    if (cells == 0)
        //: A figure without cells.
        return Words::tr("none");
    // English says "1 cell" whether or not a translation is loaded.
    const QString list = parts.join(QStringLiteral("; "));
    return cells == 1 ? Words::tr("1 cell: %1").arg(list)
                      : Words::tr("%n cells: %1", nullptr, cells).arg(list);
}

QString boardName(const Board &board)
{
    int filled = 0;
    for (int a = 1; a <= BoardGeometry::rows; ++a)
        for (int b = 1; b <= BoardGeometry::columns; ++b)
            filled += board[a][b] == 1 ? 1 : 0;
    return filled == 1 ? Words::tr("Board, 10 by 10, 1 cell filled")
                       : Words::tr("Board, 10 by 10, %n cells filled", nullptr, filled);
}

void boardChanged(const FormControls &ui, const Board &board)
{
    // The board holds the keyboard in play: what changed is said through
    // its description (announce), so its name follows without a word.
    ui.Image1->setProperty(quietNameProperty, boardName(board));
}

void figureChanged(const FormControls &ui, const Figure &figure)
{
    setNameIfChanged(ui.Image2, Words::tr("Figure to place: %1").arg(figureWords(figure)));
}

void nextFigureChanged(const FormControls &ui, const Figure &figure)
{
    setNameIfChanged(ui.Image6, Words::tr("Next figure: %1").arg(figureWords(figure)));
}

} // namespace Accessibility

} // namespace tessarin
