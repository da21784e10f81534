// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <memory>

class QShortcut;
class QWidget;

namespace tessarin {

class FocusRing;
class PlayActions;
class SidePanels;
struct FormControls;

// The keyboard's play: the keys bound as the window's shortcuts, each a
// PlayAction for the action layer, and where the keyboard rests.
//
//   arrows        move the figure one cell (held: again and again)
//   Enter, Space  drop it;   Escape  back to the tray
//   R refresh, H hint, B read the board, S score, record and level,
//   F the figures, D brief or full speech
//
// Without Ctrl, Alt or Meta (Shift is let through). Only while no panel lies
// over the board: then the panels' own keys hold, Tab, Backtab and Escape
// bound here (SidePanels::act) and switched over as a panel comes and goes,
// Enter and Space on the panel's buttons and labels their own; keys sent to
// a control outside the open panel are taken and do nothing. Shortcuts come
// before the focused control, so the arrows and Enter play with a check box
// focused; Space still ticks a focused check box, and Enter or Space on a
// focused picture (refresh, NEW, information) clicks it.
class PlayKeys : public QObject
{
public:
    PlayKeys(QWidget *window, const FormControls &ui, PlayActions &play, SidePanels &panels);
    ~PlayKeys() override;

    // Once the controls are made: the board is first in the Tab order and
    // takes the keyboard, then the pictures that take clicks, then the check
    // boxes; the keys are bound.
    void controlsMade();
    // The keyboard goes back to the board (no panel is open any more).
    void focusBoard();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bind();
    // The play keys while no panel covers the board, the panels' keys while
    // one does.
    void follow();

    QWidget *m_window;
    const FormControls &m_ui;
    PlayActions &m_play;
    SidePanels &m_panels;
    QList<QShortcut *> m_playKeys;
    QList<QShortcut *> m_panelKeys;
    QList<QObject *> m_outside; // the window's controls outside the panels
    std::unique_ptr<FocusRing> m_focusRing;
    // Whether the key now being matched to a shortcut is held (its
    // ShortcutOverride, which reaches the window before the shortcut fires).
    bool m_held = false;
};

} // namespace tessarin
