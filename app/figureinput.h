// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"

#include <QObject>
#include <Qt>

#include <cstdint>

#include <memory>
#include <optional>

class QString;

namespace tessarin {

class BotPlayer;
class ErrorReport;
class FocusRing;
class SidePanels;
struct FormControls;

// The player's hands on the current figure: the mouse drag (press, moves
// kept within the drag bounds, release) and keyboard play (arrows step the
// figure image one band pitch, Enter or Space drops, Escape sends it back to
// the tray; H shows the bot's hint). Both move the figure image (Image2) only, keep the landing
// overlay up to date, and end in one hand-off to the rules: drop(), that is
// tik := false and check_fig at the image's place.
//
// The keys are the figure's while no panel lies over the board (the panels
// keep their own, SidePanels): the input watches the window's key presses
// before any control sees them, so that a focused check box does not eat the
// arrows (Space still ticks it).
//
// Each handler runs guarded: an error ends it and goes to `report`.
class FigureInput : public QObject
{
    Q_OBJECT
public:
    FigureInput(const FormControls &ui, Game &game, const ErrorReport &report,
                const SidePanels &panels);
    ~FigureInput() override;

    // The mouse on the figure image, in the image's coordinates.
    void press(int x, int y);
    void move(int x, int y);
    void release();

    // Arrows move the figure image one band pitch (step + 1) within the drag
    // bounds (keyboardTarget), starting a keyboard drag; Enter and Space
    // release it; Escape sends it back to the tray; R is the refresh button.
    // Without Ctrl, Alt or Meta only. Taken but ignored: before the game is
    // loaded, during a mouse drag, and held keys other than the arrows.
    // Returns whether the key was the game's.
    bool key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // Whether a drag by the keys is in progress (the mouse drag is tik).
    bool keyboardDrag() const { return m_keyDrag; }

    // The hint (H): the bot's choice for the state as it is. A placement
    // moves the figure image there as the arrow keys would, starting a
    // keyboard drag (Enter drops it, Escape sends it back), and shows the
    // landing there even with "Show landing" off; a refresh is advised in a
    // tooltip at the refresh picture. Nothing else changes. Ignored where the
    // game's keys are.
    void hint();
    // Whether a hint can be given now.
    bool hintAllowed() const;
    // Where the last hint put the figure image, while it is still there in a
    // keyboard drag.
    std::optional<Point> hintShown() const;

    // The rules move the figure image only to send it to the tray: that ends
    // any drag by the keys.
    void setFigureTop(int top);
    void setFigureLeft(int left);

    // Shows, updates or hides the landing overlay for the figure image where
    // it stands now.
    void updateLanding();

    // The refresh button (a click, its Press action or R), said as it ends.
    void refresh();

    // The play on the keyboard for a screen reader. The board holds the
    // keyboard while no panel is open, and says through its description
    // (Accessibility::announce) what each key did: where an arrow put the
    // figure and what a drop there would do, a drop, a refusal, a refresh,
    // a level change, a new record, the new figures and the hint's choice.
    // B reads the board row by row, S the score, record and level, F the
    // figures; D switches between brief and full speech (SpeechOptions).
    // Once the keyboard leaves the board, what it said is said: it comes
    // back heard by its name alone.
    //
    // Once the controls are made: the board takes the keyboard first, and
    // the keys play from now on.
    void controlsMade();
    // The saved game is loaded: the record to beat, and the first words.
    void gameLoaded();
    // No panel is open any more: the keyboard goes back to the board, and
    // after `newGame` the board says so with the new figures.
    void backToPlay(bool newGame);

    // The speech's detail (SpeechOptions): D switches between brief and
    // full, F says the figures.
    bool brief() const;
    void toggleDetail();
    void sayFigures();

    // The ring that shows where the keyboard is (made with the controls).
    const FocusRing *focusRing() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the keys may play now: the game is loaded and no panel lies
    // over the board.
    bool keysAllowed() const;
    // The tooltip text of a hint to refresh.
    static QString refreshAdvice();

    // What the state was before an action, to say what it changed.
    struct Before
    {
        std::int32_t score = 0;
        std::int32_t level = 0;
        Point at;
        DropPreview drop;
    };
    Before before() const;
    // The sentences after a placement or a refresh: level, record, figures.
    QString afterwards(const Before &b);
    void say(const QString &text);

    void keyMove(int down, int right, bool autoRepeat);
    // Ends a keyboard drag with the image in the tray.
    void keyCancel();

    const FormControls &m_ui;
    Game &m_game;
    const ErrorReport &m_report;
    const SidePanels &m_panels;
    bool m_loaded = false;
    bool m_keyDrag = false;
    std::unique_ptr<BotPlayer> m_hintBot;
    std::unique_ptr<FocusRing> m_focusRing;
    std::optional<Point> m_hintAt; // set by a hint, cleared by any other move
    // The record when the game began: a new record is said once a game.
    std::int32_t m_recordToBeat = 0;
    bool m_recordSaid = false;
};

} // namespace tessarin
