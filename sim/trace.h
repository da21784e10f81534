// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/playout.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarin::sim {

// A 64-bit FNV-1a hash of everything in a game's state that the rules read
// and a player sees: score, record, level, the two last figure numbers, the
// current and the next figure and the board.
std::uint64_t state_hash(const GameState &s);

// The trace of one game as text (see README.md, "Traces"): a "game" line, a
// line an action, an "end" line. Filled from play_game's observer.
class GameTrace
{
public:
    GameTrace(std::string_view player, std::uint64_t seed, std::uint64_t index);
    // Before each action is carried out.
    void action(const Game &game, const Action &action);
    // Once the game is over.
    void finish(const GameResult &result);
    const std::string &text() const { return m_text; }

private:
    std::string m_text;
    int m_actions = 0;
};

// The lines that open a trace file, naming the run's options.
std::string trace_header(const std::string &options);

// Checks a trace file against the rules: each game is played again from its
// draws (a first start as the window's) and every action must find the state,
// the score and the points the trace gives, and be the move the player the
// game line names makes there. Lines are bounded (1,024 characters) and
// strictly spaced. Returns a one-line report of what matched; throws
// std::runtime_error naming the file, the line, the game and the action at the
// first thing that does not match.
std::string replay(const std::string &path);

} // namespace tessarin::sim
