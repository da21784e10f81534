// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <memory>

class QKeyEvent;
class QWidget;

namespace tessarin {

class FocusRing;
class PlayActions;
class SidePanels;
struct FormControls;

// The keyboard's play: each key a PlayAction for the action layer, and where
// the keyboard rests.
//
//   arrows        move the figure one cell (held: again and again)
//   Enter, Space  drop it;   Escape  back to the tray
//   R refresh, H hint, B read the board, S score, record and level,
//   F the figures, D brief or full speech
//   F1 help, Ctrl+N the name panel (shortcuts, where a click could reach
//   the picture)
//
// Without Ctrl, Alt or Meta (Shift is let through). The keys are taken by
// the controls that hold the keyboard in play (the board, the pictures, the
// check boxes) and by the window, as key presses: a screen reader hears
// every key first and keeps its own (Orca's where-am-I on keypad Enter),
// which a shortcut would take from it. A check box keeps Space (it ticks),
// a focused picture Enter and Space (a click on it); the arrows and Enter
// play with a check box focused.
//
// While a panel lies over the board the panel's keys hold instead: Tab and
// Backtab go round its controls (the window's focusNextPrevChild asks
// tabTaken), Escape closes it, Enter and Space are its buttons' and labels'
// own; keys sent to a control outside the panel are taken and do nothing.
class PlayKeys : public QObject
{
public:
    PlayKeys(QWidget *window, const FormControls &ui, PlayActions &play, SidePanels &panels);
    ~PlayKeys() override;

    // Once the controls are made: the board is first in the Tab order and
    // takes the keyboard, then the pictures that take clicks, then the check
    // boxes; the keys play from now on.
    void controlsMade();
    // The keyboard goes back to the board (no panel is open any more).
    void focusBoard();
    // Tab or Backtab: whether an open panel takes it (and moved the focus).
    bool tabTaken(bool next);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key press in play reaching `watched`; whether it is taken.
    bool playKey(QObject *watched, const QKeyEvent *k);

    QWidget *m_window;
    const FormControls &m_ui;
    PlayActions &m_play;
    SidePanels &m_panels;
    QList<QObject *> m_outside; // the window's controls outside the panels
    std::unique_ptr<FocusRing> m_focusRing;
};

} // namespace tessarin
