// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The players: one decision of each bot on boards from real games, and whole
// simulated games (actions a second) for each player.

#include "game/nullview.h"
#include "game/players.h"
#include "game/playout.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace tessarin;

// States met by the bot in seeded games of 1,500 actions, one every third
// action (early boards, crowded boards, every level it gets to).
const std::vector<GameState> &realStates()
{
    static const std::vector<GameState> states = [] {
        std::vector<GameState> out;
        for (std::uint64_t g = 0; g < 4; ++g) {
            BotPlayer bot;
            int i = 0;
            play_game(bot, game_seed(99, g), 1500, [&](const Game &game, const Action &) {
                if (i++ % 3 == 0)
                    out.push_back(game.s);
            });
        }
        return out;
    }();
    return states;
}

template <typename Bot> void decide(benchmark::State &state)
{
    const std::vector<GameState> &states = realStates();
    NullView view;
    SeededRandom random(1);
    Game game(view, random);
    Bot bot;
    std::vector<double> micros;
    micros.reserve(states.size());
    std::size_t i = 0;
    for (auto _ : state) {
        game.s = states[i++ % states.size()];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bot.choose(game));
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["boards"] = static_cast<double>(states.size());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
}

void BM_BotDecision(benchmark::State &state)
{
    decide<BotPlayer>(state);
}
BENCHMARK(BM_BotDecision)->Iterations(6000);

// The two-figure bot, for comparison.
void BM_TwoFigureBotDecision(benchmark::State &state)
{
    decide<TwoFigureBot>(state);
}
BENCHMARK(BM_TwoFigureBotDecision)->Iterations(6000);

// Whole games of at most `range(0)` actions; the rate is actions a second on
// one core, rules and player together.
void simulate(benchmark::State &state, PlayerKind kind)
{
    auto player = make_player(kind, 0);
    std::uint64_t g = 0;
    std::int64_t actions = 0;
    for (auto _ : state) {
        const GameResult r =
            play_game(*player, game_seed(7, g++), static_cast<int>(state.range(0)));
        actions += r.actions;
    }
    state.SetItemsProcessed(actions);
    state.counters["actions_per_game"] =
        static_cast<double>(actions) / static_cast<double>(state.iterations());
}

void BM_SimulateBot(benchmark::State &state)
{
    simulate(state, PlayerKind::Bot);
}
BENCHMARK(BM_SimulateBot)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_SimulateTwoFigureBot(benchmark::State &state)
{
    simulate(state, PlayerKind::TwoFigureBot);
}
BENCHMARK(BM_SimulateTwoFigureBot)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_SimulateGreedy(benchmark::State &state)
{
    simulate(state, PlayerKind::Greedy);
}
BENCHMARK(BM_SimulateGreedy)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_SimulateRandom(benchmark::State &state)
{
    simulate(state, PlayerKind::Random);
}
BENCHMARK(BM_SimulateRandom)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
