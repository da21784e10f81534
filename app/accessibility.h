// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gamestate.h"

#include <QString>

class QAccessibleEvent;
class QWidget;

namespace tessarin {

struct FormControls;

// What a screen reader finds in the window. Names and descriptions are
// metadata only: no caption, size or pixel of a control changes.
//
// The pictures the player clicks (refresh, NEW, information) and the
// "close", "eng" and "ukr" labels are buttons with a press action; the board,
// the figure and the preview are graphics whose names say what they show and
// follow the game; the score, record and level values carry their caption in
// their name. The window is a frame named by its title, the panels are panes
// out of sight while hidden or at rest, and every action (Press, Toggle,
// SetFocus) does only what a click could do at that moment.
//
// accessibleinterfaces.cpp holds what Qt asks (install, Quiet),
// accessiblenames.cpp the names and descriptions, spokenlines.cpp what the
// board says (announce).
namespace Accessibility {

// Installs the accessible interfaces of the window's own control classes.
// Once per process; before the first control is made.
void install();

// Names and describes every control of the window and its panels.
void nameControls(const FormControls &ui);
// Names the name box and the help text, made after the rest
// (FormControls::makeLateControls).
void nameLateControls(const FormControls &ui);

// The cells of a figure in words: "3 cells: top row left and middle; middle
// row left", "none" for an empty grid.
QString figureWords(const Figure &figure);
// "Board, 10 by 10, 23 cells filled": the board's name, which changes
// without a name change (it is said through announce instead).
QString boardName(const Board &board);

// Bring the names of the board, the figure to place and the next figure up
// to date with the game; each raises a name change only when its text changed.
void boardChanged(const FormControls &ui, const Board &board);
void figureChanged(const FormControls &ui, const Figure &figure);
void nextFigureChanged(const FormControls &ui, const Figure &figure);

// The loss panel's button tells what the lost game ended with, `words`
// (empty again once a game is under way).
void gameLost(const FormControls &ui, const QString &words);

// Says `text` through `control` (the board, which holds the keyboard in
// play): it becomes the control's description, and one of two lines inside
// the control takes the focus with it as its name, which a screen reader
// speaks. Said only while the keyboard is in the control's window. Once the
// keyboard leaves the control, both are cleared: it comes back heard by its
// name alone, with nothing said again.
void announce(QWidget *control, const QString &text);
// What announce() last said through `control`.
QString announcement(const QWidget *control);

// While one lives, the window's changes reach no screen reader: the help
// text is filled line by line, and a reader that follows those insertions
// and caret moves takes the text for the focus before it has it and then
// says nothing when it does. The filled text is read when it takes the focus.
class Quiet
{
public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet &) = delete;
    Quiet &operator=(const Quiet &) = delete;

private:
    void (*m_previous)(QAccessibleEvent *);
};

} // namespace Accessibility

} // namespace tessarin
