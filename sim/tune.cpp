// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tessarin-tune: plays a bot with weights given on the command line over a
// fixed set of seeds and prints its mean peak score and losses, so that the
// bot's weights can be compared (see DIFFICULTY.md for how they were chosen).
//
//   tessarin-tune GAMES MAX_ACTIONS freeCell edge isolated square fitShare nextStuck lineFill
//   refreshes [FIRST NEXT]
//
// With FIRST and NEXT (how many first placements, and next placements for
// each, are weighed over the third figure) it plays the three-figure bot,
// without them the two-figure one.

#include "game/playout.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    using namespace tessarin;
    if (argc != 11 && argc != 13) {
        std::fprintf(stderr, "usage: tessarin-tune GAMES MAX_ACTIONS freeCell edge isolated "
                             "square fitShare nextStuck lineFill refreshes [FIRST NEXT]\n");
        return 2;
    }
    const int games = std::atoi(argv[1]);
    const int maxActions = std::atoi(argv[2]);
    BotWeights w;
    w.freeCell = std::atof(argv[3]);
    w.edge = std::atof(argv[4]);
    w.isolated = std::atof(argv[5]);
    w.square = std::atof(argv[6]);
    w.fitShare = std::atof(argv[7]);
    w.nextStuck = std::atof(argv[8]);
    w.lineFill = std::atof(argv[9]);
    w.refreshes = std::atoi(argv[10]) != 0;
    auto makeBot = [&]() -> std::unique_ptr<Player> {
        if (argc == 13)
            return std::make_unique<BotPlayer>(
                w, BotBreadth{std::atoi(argv[11]), std::atoi(argv[12])});
        return std::make_unique<TwoFigureBot>(w);
    };

    const std::clock_t start = std::clock();
    std::vector<GameResult> results(static_cast<std::size_t>(games));
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            const auto bot = makeBot();
            for (int g = t; g < games; g += 2)
                results[static_cast<std::size_t>(g)] =
                    play_game(*bot, game_seed(1000, static_cast<std::uint64_t>(g)), maxActions);
        });
    for (auto &t : threads)
        t.join();
    double peak = 0, lost = 0, refreshes = 0, placements = 0, actions = 0;
    for (const GameResult &r : results) {
        peak += r.peak;
        lost += r.lost;
        refreshes += r.refreshes;
        placements += r.placements;
        actions += r.actions;
    }
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("mean peak %.1f  lost %.0f of %d  refreshes %.1f  points/placement %.3f  "
                "%.0f us of processor time an action\n",
                peak / games, lost, games, refreshes / games, peak / placements,
                1e6 * seconds / actions);
    return 0;
}
