// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays seeded games through the rules alone, with no Qt linked, and fails on
// the first broken invariant.

#include "game/catalogue.h"
#include "game/game.h"
#include "game/nullview.h"

#include <cstdio>
#include <random>

namespace {

struct SeededRandom : tessarin::Random
{
    std::mt19937 engine;
    explicit SeededRandom(unsigned seed) : engine(seed) {}
    void reseed() override {}
    std::int32_t below(std::int32_t n) override
    {
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine);
    }
};

} // namespace

int main()
{
    int placed = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        tessarin::NullView view;
        SeededRandom random(seed);
        tessarin::Game game(view, random);
        game.s.step = 50;
        game.create_fig();
        std::mt19937 moves(seed);
        for (int i = 0; i < 2000; ++i) {
            // Aim the figure image so its first test point lands in a random band.
            const int row = std::uniform_int_distribution<int>(0, 9)(moves);
            const int col = std::uniform_int_distribution<int>(0, 9)(moves);
            const int before = game.s.score;
            game.check_fig(row * 51 - 20, col * 51 - 20);
            if (game.s.score != before)
                ++placed;
            if (game.s.score < before || game.s.maxscore < game.s.score ||
                game.s.level != tessarin::level_for_score(game.s.score)) {
                std::printf("seed %u move %d: score %d record %d level %d\n", seed, i, game.s.score,
                            game.s.maxscore, game.s.level);
                std::printf("0 passed, 1 failed\n");
                return 1;
            }
            if (i % 50 == 49)
                game.newgame();
        }
    }
    if (placed == 0) {
        std::printf("no figure was ever placed\n0 passed, 1 failed\n");
        return 1;
    }
    std::printf("%d placements\n1 passed, 0 failed\n", placed);
    return 0;
}
