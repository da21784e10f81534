// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/figureinput.h"
#include "app/playaction.h"
#include "app/playspeaker.h"
#include "game/game.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QString;

namespace tessarin {

class BotPlayer;
class ErrorReport;
class SidePanels;
struct FormControls;

// The one way into the rules for play. Every input turns its events into
// calls here: the keys, the pad and the window's menu ask for a PlayAction
// (act), the pictures' clicks by mouse, finger, Enter or a screen reader are
// click(), and a pointer that holds the figure image (the mouse, a finger)
// drags it through press, move and release with the drag's pixel rules.
// Nothing else calls the rules for play (a drop, a refresh, a new game, the
// load); after each rule the layer reads the rule's one result (Game::result)
// and brings the hand, the landing overlay and the speech up to date.
//
// Each request runs guarded: an error ends it and goes to `report`, and the
// state it changed stays changed.
class PlayActions : public QObject
{
    Q_OBJECT
public:
    PlayActions(const FormControls &ui, Game &game, const ErrorReport &report,
                const SidePanels &panels);
    ~PlayActions() override;

    // What NEW and the information picture do once they are clicked: the
    // window opens the name or the help panel.
    void setPanelOpeners(std::function<void()> newGame, std::function<void()> help)
    {
        m_openNewGame = std::move(newGame);
        m_openHelp = std::move(help);
    }

    // A player's request from the keys, the pad or the menu. The moves step
    // the figure image one band pitch within the drag bounds (a keyboard
    // drag), Drop releases it where it stands, Cancel sends it back to the
    // tray, Refresh does so and clicks the refresh picture. Taken but
    // ignored: before the game is loaded, under a panel, during a drag by a
    // pointer, and held requests other than the moves (a held R would spend
    // the score five points at a time). NewGame and OpenHelp click their
    // picture, only where a click could reach it.
    void act(PlayAction action, bool autoRepeat = false);
    // The refresh, NEW or information picture was clicked.
    void click(PlayAction action);

    // A pointer on the figure image, in the image's coordinates: the press
    // takes the grab point (from any button, during a keyboard drag too),
    // each move shifts the image within the drag bounds and lets waiting
    // events run (a release among them), the release drops it.
    void press(int x, int y);
    void move(int x, int y);
    void release();

    // The rules' other entries: "New GAME" and START begin a new game (an
    // error goes on to the caller, which stops there); the first activation
    // loads the saved game through `read`, which returns whether the file
    // held a next figure.
    void newGame();
    void load(const std::function<bool()> &read);
    // The saved game is loaded: the keys play from now on.
    void gameLoaded();

    // Whether the keys may play now: the game is loaded and no panel lies
    // over the board; a hint also needs no pointer drag.
    bool allowed() const;
    bool hintAllowed() const;
    // See FigureInput.
    bool keyboardDrag() const { return m_figure.keyboardDrag(); }
    std::optional<Point> hintShown() const { return m_figure.hintShown(); }
    void updateLanding() { m_figure.updateLanding(); }

    PlaySpeaker &speaker() { return m_speaker; }

signals:
    // The player asked for something (the sound engine wakes up).
    void playerActed();

private:
    // The hint: the bot's choice for the state as it is. A placement moves
    // the figure image there as the moves would, starting a keyboard drag,
    // and shows the landing even with "Show landing" off; a refresh is
    // advised in a tooltip at the refresh picture. Nothing else changes.
    void hint();
    void keyMove(int down, int right, bool autoRepeat);
    void keyCancel();
    void refresh();
    // After a rule: the result ends a keyboard drag that the rules sent back
    // to the tray, and the speech says what it did.
    void afterRule();
    static QString refreshAdvice();

    const FormControls &m_ui;
    Game &m_game;
    const ErrorReport &m_report;
    const SidePanels &m_panels;
    FigureInput m_figure;
    PlaySpeaker m_speaker;
    std::unique_ptr<BotPlayer> m_hintBot;
    std::function<void()> m_openNewGame;
    std::function<void()> m_openHelp;
    bool m_loaded = false;
};

} // namespace tessarin
