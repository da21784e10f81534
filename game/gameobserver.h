// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gamestate.h"
#include "game/playresult.h"

namespace tessarin {

// A listener to the results that wants them one kind at a time: the
// keepers of the best games. Each call comes once the state has changed and
// before the rule's further effects, so a view call that fails later in the
// same rule does not hide the event.
class GameObserver : public ResultListener
{
public:
    // A figure was placed and scored: score, record and level are updated,
    // `lines` full rows and columns were found (and are being emptied).
    virtual void placed(const GameState &s, int lines) = 0;
    // A refresh took the score below zero: the loss panel is about to appear.
    virtual void lost(const GameState &s) = 0;
    // newgame has begun a new game: score and level are 0 again.
    virtual void newGame(const GameState &s) = 0;
    // A refresh took its 5 points (told before lost() when it loses the game).
    virtual void refreshed(const GameState &) {}

    void heard(const PlayResult &result, const GameState &s) final
    {
        switch (result.kind) {
        case PlayResult::Kind::Placed:
            placed(s, result.lines);
            break;
        case PlayResult::Kind::Refreshed:
            refreshed(s);
            break;
        case PlayResult::Kind::Lost:
            lost(s);
            break;
        case PlayResult::Kind::NewGame:
            newGame(s);
            break;
        default:
            break;
        }
    }
};

} // namespace tessarin
