// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/playout.h"

#include <string>
#include <vector>

namespace tessarin::sim {

struct PlotPanel
{
    std::string player;
    std::vector<GameResult> games;
};

// The peak scores of a run as an SVG picture: one panel a player, each with
// its own linear score axis so that its spread shows, a histogram of the
// peaks, the mean with its 95 % confidence interval, the level thresholds
// that fall inside the panel, and a line of figures.
std::string peak_plot(const std::string &title, const std::vector<PlotPanel> &panels);

} // namespace tessarin::sim
