// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/players.h"

#include <array>
#include <cstdint>
#include <functional>

namespace tessarin {

// What a game's player did while the score stood at one level (the level of
// the state each action was chosen in).
struct LevelPlay
{
    int placements = 0;
    int refreshes = 0;
    int stuck = 0;           // figures handed to the player here that fit nowhere
    std::int64_t points = 0; // brought by the placements made here
    int reachedAfter = -1;   // actions made when the score first reached it; -1: never
};

// What one game played by a player came to.
struct GameResult
{
    std::int32_t peak = 0;       // the highest score of the game
    std::int32_t finalScore = 0; // the score when it ended (below zero when lost)
    int placements = 0;
    int refreshes = 0;
    int actions = 0;
    int lines = 0;        // rows and columns emptied
    int highestLevel = 0; // the highest level the score reached
    bool lost = false;    // a refresh took the score below zero
    // For each level, the placements made when the score first reached it;
    // -1 when the game never did. Level 0 is reached at 0.
    std::array<int, 13> placementsToLevel = {};
    std::array<LevelPlay, 13> levels = {};
};

// Called before each action is carried out, with the state it was chosen for.
using ActionObserver = std::function<void(const Game &, const Action &)>;

// A first start as the window makes it with no saved game: the board empty,
// score 0, the figure step of the window (BoardGeometry's), the next and then
// the current figure drawn at level 0; then no draw counts for the no-repeat
// rule any more (fg1 and fg2 are -1, as after a load), so the first draw of
// play may repeat a figure on screen.
void first_start(Game &game);

// The seed a player is told at the start of the game with these draws.
std::uint64_t player_seed(std::uint64_t draws);

// Plays one game from a first start (first_start)
// with the draws fixed by `seed`, until the game is lost or `maxActions`
// actions (placements and refreshes) have been made. The player is told
// of the new game first (start_game, with player_seed(seed)). Placements go through
// check_fig and refreshes through the refresh button's rule; a placement the
// drop test refuses throws std::logic_error.
GameResult play_game(Player &player, std::uint64_t seed, int maxActions,
                     const ActionObserver &observe = {});

// The seed of game `index` of a run started with `seed`: games are seeded
// one by one, so a run's games are the same however they are shared out.
std::uint64_t game_seed(std::uint64_t seed, std::uint64_t index);

} // namespace tessarin
