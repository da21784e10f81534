// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/playresult.h"

#include <QString>

#include <cstdint>

namespace tessarin {

struct FormControls;

// What the board says to a screen reader about the play
// (Accessibility::announce), made from the rules' results: a drop, a
// refusal, a refresh, a level change, a new record, the new figures. The
// texts are PlaySpeech's; the speech's detail is SpeechOptions'.
//
// As a listener it hears a lost game the moment the rules find it, before
// the loss panel takes the keyboard, so that "New GAME" is heard with the
// final score. The rest it says once the action is over (spoken()), with the
// figures as the rules left them.
class PlaySpeaker : public ResultListener
{
public:
    explicit PlaySpeaker(const FormControls &ui) : m_ui(ui) {}

    void heard(const PlayResult &result, const GameState &s) override;
    // The action that ran a rule is over: what it did, in brief or in full.
    void spoken(const PlayResult &result, const GameState &s);

    // Says `text` through the board.
    void say(const QString &text);

    // The speech's detail: D switches between brief and full.
    bool brief() const;
    void toggleDetail();
    void sayFigures(const GameState &s);

    // What the board says as the keyboard first comes to it.
    void controlsMade();
    // The saved game is loaded: the record to beat, and the first words.
    void gameLoaded(const GameState &s);
    // The keyboard is back on the board; after `newGame` the board says so
    // with the new figures.
    void backToPlay(bool newGame, const GameState &s);

private:
    // The sentences after a placement or a refresh: level, record, figures.
    QString afterwards(const PlayResult &r, const GameState &s);

    const FormControls &m_ui;
    // The record when the game began: a new record is said once a game.
    std::int32_t m_recordToBeat = 0;
    bool m_recordSaid = false;
};

} // namespace tessarin
