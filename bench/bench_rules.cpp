// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules engine alone: the drop test with line clearing, and whole games.

#include "gridcells.h"

#include "game/catalogue.h"
#include "game/game.h"
#include "game/nullview.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

struct SeededRandom final : tessarin::Random
{
    std::mt19937 engine{42};
    void reseed() override {}
    std::int32_t below(std::int32_t n) override
    {
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine);
    }
};

// The placement test and fulline on a board where the drop completes a row and
// a column (the most work fulline does in play).
void BM_CheckFigWithFulline(benchmark::State &state)
{
    tessarin::NullView view;
    SeededRandom random;
    tessarin::Game game(view, random);
    game.s.step = 50;
    tessarin::Board start = {};
    for (int b = 1; b <= 10; ++b)
        start[3][b] = b == 4 || b == 5 ? 0 : 1;
    for (int a = 1; a <= 10; ++a)
        start[a][4] = a == 3 || a == 4 ? 0 : 1;
    setFigure(game.s.fig, "110100000");
    for (auto _ : state) {
        std::copy(&start[0][0], &start[0][0] + 121, &game.s.poligon[0][0]);
        const tessarin::PlacementTest t = game.testPlacement(105, 160);
        game.fulline();
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(game.s.poligon);
    }
}
BENCHMARK(BM_CheckFigWithFulline);

// The preview the window can show on every drag move.
void BM_PreviewDrop(benchmark::State &state)
{
    tessarin::NullView view;
    SeededRandom random;
    tessarin::Game game(view, random);
    game.s.step = 50;
    setFigure(game.s.fig, "111111111");
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.previewDrop(105, 160));
    }
}
BENCHMARK(BM_PreviewDrop);

// A whole seeded game of 10,000 drops aimed at random bands, with hand-offs,
// refreshes now and then and a new game when lost.
void BM_SeededGame10000(benchmark::State &state)
{
    for (auto _ : state) {
        tessarin::NullView view;
        SeededRandom random;
        tessarin::Game game(view, random);
        game.s.step = 50;
        game.create_fig();
        std::mt19937 moves(7);
        std::uniform_int_distribution<int> band(0, 9);
        for (int i = 0; i < 10000; ++i) {
            if (i % 97 == 96) {
                game.Image3Click();
                if (game.s.score < 0)
                    game.newgame();
                continue;
            }
            game.check_fig(band(moves) * 51 - 20, band(moves) * 51 - 20);
        }
        benchmark::DoNotOptimize(game.s.score);
    }
}
BENCHMARK(BM_SeededGame10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
