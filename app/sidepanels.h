// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/playaction.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <QObject>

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
// guarded, so an error thrown here ends only that handler. A new game is
// begun through `newGame`, the action layer's (PlayActions::newGame).
class SidePanels : public QObject
{
    Q_OBJECT
public:
    // `form` is the window: its client rectangle and what is visible on it.
    SidePanels(FormControls &ui, std::function<void()> newGame, const QWidget *form)
        : m_ui(ui), m_newGame(std::move(newGame)), m_form(form)
    {
    }
    ~SidePanels() override;

    // The window's outer size, frame included, from which the loss and name
    // panels are placed.
    void setOuterSize(QSize outer) { m_outer = outer; }

    // Where the loss panel rests while no game is lost: Left 1000, or just
    // beyond the right edge of a window that is wider than that.
    static constexpr int lossPanelRest = 1000;
    int lossPanelLeftAtRest() const;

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
    // rectangle, and a resting loss panel stays out of view; the window calls
    // this when it is resized.
    void followFormSize();

    // Whether the loss, name or help panel lies over the board.
    bool panelCoversBoard() const;
    // Whether `widget` lies on a panel that is visible.
    bool onVisiblePanel(const QWidget *widget) const;

    // Once the controls are made: the keyboard stays on an open panel
    // (focusArrived) from now on.
    void controlsMade();
    // A request for the open panel, from its keys (PlayKeys) or the pad:
    // FocusNext and FocusPrevious go round the open panel's controls only,
    // Press presses the focused button or label ("close", "eng", "ukr"),
    // Close closes the help or the name panel, as its "close" label does.
    // A held Press or Close is ignored.
    void act(PanelAction action, bool autoRepeat = false);
    // The panel the keyboard belongs to: the help panel, else the name
    // panel, else the loss panel while it covers the window; null in play.
    QWidget *keyboardPanel() const;
    // Puts the keyboard where it belongs after a panel opened, closed or
    // changed its text: into the open panel (its button, name box or help
    // text), or back to the play.
    void settleFocus(bool newGame = false);

signals:
    // START with the name "+": the score server probe.
    void probeRequested();
    // START is about to begin a new game under this name.
    void starting(const QString &name);
    // No panel is open any more: the keyboard goes back to the play;
    // `newGame` when a new game has just begun.
    void backToPlay(bool newGame);

protected:
    // Enter on "New GAME" and START presses them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The keyboard came to `widget` (by a click, a screen reader's SetFocus,
    // anything): while a panel is open and `widget` is not on it, the
    // keyboard goes back into the panel.
    void focusArrived(QWidget *widget);

    // Before "eng" or "ukr" switches the language: the keyboard moves from
    // the label to the help text.
    void keepKeyboardInHelp();
    // The controls of a panel the keyboard goes round, in order.
    QList<QWidget *> keyboardControls(const QWidget *panel) const;
    // Adds the lines to the help text, one memo line each.
    void fillHelp(const std::array<const char *, 11> &lines);

    FormControls &m_ui;
    std::function<void()> m_newGame;
    const QWidget *m_form;
    QSize m_outer;
    bool m_helpAligned = false;
    bool m_settling = false;
};

} // namespace tessarin
