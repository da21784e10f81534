// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace tessarin {

struct FormControls;

// The three panels that lie over the playing area: the loss panel (Panel1,
// "You LOST!" and "New GAME"), the name panel (Panel2: the player's name and
// START; the name "+" asks the score server instead) and the help panel
// (Panel3, the rules in English or Ukrainian). Here are their show, rest and
// fill routines and the bodies of their handlers; the window runs each body
// guarded, so an error thrown here ends only that handler.
class SidePanels
{
public:
    struct Hooks
    {
        // The window (for its client rectangle and visibility) and its outer
        // size, frame included, from which the loss and name panels are
        // placed.
        const QWidget *form = nullptr;
        std::function<QSize()> outerSize;
        // The score server probe, run by START with the name "+".
        std::function<void()> probe;
        // START is about to begin a new game under this name.
        std::function<void(const QString &name)> starting;
        // No panel is open any more: the keyboard goes back to the play;
        // `newGame` when a new game has just begun.
        std::function<void(bool newGame)> toPlay;
    };

    SidePanels(FormControls &ui, Game &game, Hooks hooks)
        : m_ui(ui), m_game(game), m_hooks(std::move(hooks))
    {
    }

    // Where the loss panel rests while no game is lost.
    static constexpr int lossPanelRest = 1000;

    void showLossPanel();
    void restLossPanel();
    void setNewGameEnabled(bool enabled);
    void Button1Click();

    void Image4Click();
    void Button3Click();
    void Label11Click();

    void Image5Click();
    void Label12Click();
    void Label2Click() { engclk(); }
    void Label3Click();
    // Fills the help panel with the English text.
    void engclk();
    // Once the help panel has been opened it keeps the window's client
    // rectangle; the window calls this when it is resized.
    void followFormSize();

    // Whether the loss, name or help panel lies over the board.
    bool panelCoversBoard() const;
    // Whether `widget` lies on a panel that is visible.
    bool onVisiblePanel(const QWidget *widget) const;

    // Once the controls are made: the panels' "close", "eng" and "ukr" take
    // the keyboard by Tab.
    void controlsMade();
    // The panel the keyboard belongs to: the help panel, else the name
    // panel, else the loss panel while it covers the window; null in play.
    QWidget *keyboardPanel() const;
    // A key while a panel covers the board, for `target` (the focused
    // control): Tab and Backtab go round the open panel's controls only,
    // Enter presses its buttons, Enter and Space its "close", "eng" and
    // "ukr", Escape closes the help or the name panel. Returns whether the
    // key is taken; everything outside the panel is.
    bool key(QWidget *target, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // Puts the keyboard where it belongs after a panel opened, closed or
    // changed its text: into the open panel (its button, name box or help
    // text), or back to the play.
    void settleFocus(bool newGame = false);
    // The keyboard came to `widget` (by a click, a screen reader's SetFocus,
    // anything): while a panel is open and `widget` is not on it, the
    // keyboard goes back into the panel.
    void focusArrived(QWidget *widget);

private:
    // Before "eng" or "ukr" switches the language: the keyboard moves from
    // the label to the help text.
    void keepKeyboardInHelp();
    // The controls of a panel the keyboard goes round, in order.
    QList<QWidget *> keyboardControls(const QWidget *panel) const;
    // Adds the lines to the help text, one memo line each.
    void fillHelp(const std::array<const char *, 11> &lines);

    FormControls &m_ui;
    Game &m_game;
    Hooks m_hooks;
    bool m_helpAligned = false;
    bool m_settling = false;
};

} // namespace tessarin
