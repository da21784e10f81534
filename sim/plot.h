// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/stats.h"

#include <array>
#include <string>
#include <vector>

namespace tessarin::sim {

inline constexpr int kLevels = 13;

// What one player's games did at each level: each figure is over the games
// that reached the level (NaN where none did).
struct LevelFigures
{
    std::array<double, kLevels> reached{};    // share of the games that reached it
    std::array<double, kLevels> placements{}; // placements made there, mean a game
    std::array<double, kLevels> refreshes{};  // refreshes made there, mean a game
    std::array<double, kLevels> stuck{};      // share of the figures handed there that fit nowhere
    std::array<double, kLevels> pointsPerPlacement{}; // points the placements there brought, each
    std::array<double, kLevels> left{}; // share of the games that reached it and then the next
    std::array<double, kLevels> actionsToLeave{}; // median actions from reaching it to the next
};

struct PlayerLevels
{
    std::string player;
    int games = 0;
    MeanSpread peak;
    LevelFigures levels;
};

// The levels of a run as an SVG picture for a designer: one panel a measure
// (placements, refreshes, figures that fit nowhere, points a placement, and
// the actions it takes to leave the level), the levels along the bottom and
// every player on the panel's one axis, so that players and levels compare
// at a glance.
std::string level_plot(const std::string &title, const std::vector<PlayerLevels> &players);

} // namespace tessarin::sim
