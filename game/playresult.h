// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gamestate.h"

#include <cstdint>

namespace tessarin {

// What a rule made of the player's request: one value for each rule run
// (a drop, a refresh, a new game, a load), formed while the rule runs.
// Listeners hear it the moment its fact is known, in the middle of the rule,
// before the rule's later painting; whoever asked reads it whole once the
// rule is over (Game::result), or as far as it got when a view call ended
// the rule.
struct PlayResult
{
    enum class Kind
    {
        None,      // no rule has run yet
        Placed,    // the figure landed: points, lines, score, record, level
        Refused,   // the figure did not fit and went back to the tray
        Refreshed, // 5 points for the next figure, the game goes on
        Lost,      // a refresh took the score below zero
        NewGame,   // empty board, score and level 0, the record kept
        Loaded     // the saved game is on the board
    };
    Kind kind = Kind::None;

    int lines = 0;           // full rows and columns a placement completed
    std::int32_t points = 0; // what the placement scored
    std::int32_t scoreBefore = 0;
    std::int32_t score = 0;
    std::int32_t recordBefore = 0;
    std::int32_t record = 0;
    std::int32_t levelBefore = 0;
    std::int32_t level = 0;
    // The figure image went back to the tray (a refused drop or a hand-off):
    // whatever moved it by hand is over.
    bool backToTray = false;

    bool levelRose() const { return level > levelBefore; }
    bool levelFell() const { return level < levelBefore; }
};

// Hears every result as it forms; it may only look.
class ResultListener
{
public:
    virtual ~ResultListener() = default;
    virtual void heard(const PlayResult &result, const GameState &s) = 0;
};

} // namespace tessarin
