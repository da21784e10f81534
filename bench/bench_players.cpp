// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The players: one decision of each bot on boards from real games, every
// decision of the bot over whole games (time and instructions), and whole
// simulated games (actions a second) for each player.

#include "game/nullview.h"
#include "game/players.h"
#include "game/playout.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>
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

double thread_micros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The instructions callgrind counted since the last zeroing, from the dump
// it writes (callgrind.out.PID.N in the working folder, its default name).
double dumped_instructions(int dump)
{
    const std::string name =
        "callgrind.out." + std::to_string(::getpid()) + "." + std::to_string(dump);
    std::ifstream in(name);
    std::string line;
    double total = -1;
    while (std::getline(in, line))
        if (line.rfind("totals: ", 0) == 0)
            total = std::stod(line.substr(8));
    std::remove(name.c_str());
    return total;
}

// The value at rank ceil(q·n) of the sorted values.
double rank(std::vector<double> &sorted, double q)
{
    const std::size_t n = sorted.size();
    const auto r = static_cast<std::size_t>(std::ceil(q * static_cast<double>(n)));
    return sorted[std::clamp<std::size_t>(r, 1, n) - 1];
}

// Every decision of the bot the hint uses over whole games, as the simulator
// plays them (seed 1, games 0 to 2, 10,000 actions each): the processor time
// of the deciding thread for each one. Run under
//   valgrind --tool=callgrind --instr-atstart=no bench_players
//       --benchmark_filter=BotDecisionsWholeGames
// it also counts the instructions of every tenth decision (the others run
// uninstrumented, so the run takes minutes, not hours); its times are then
// callgrind's, not the processor's.
void decisionsWholeGames(benchmark::State &state, const LevelWeights &weights)
{
    // The bot, each decision timed (and counted) on its own.
    class Timed final : public Player
    {
    public:
        explicit Timed(const LevelWeights &w) : m_bot(w) {}
        Action choose(const Game &game) override
        {
            const bool counted = RUNNING_ON_VALGRIND && m_decisions % 10 == 0;
            ++m_decisions;
            if (counted) {
                CALLGRIND_START_INSTRUMENTATION;
                CALLGRIND_ZERO_STATS;
            }
            const double start = thread_micros();
            const Action a = m_bot.choose(game);
            micros.push_back(thread_micros() - start);
            if (counted) {
                CALLGRIND_DUMP_STATS;
                CALLGRIND_STOP_INSTRUMENTATION;
                instructions.push_back(dumped_instructions(++m_dumps));
            }
            return a;
        }
        std::vector<double> micros, instructions;

    private:
        BotPlayer m_bot;
        long m_decisions = 0;
        int m_dumps = 0;
    };
    Timed bot(weights);
    for (auto _ : state)
        for (std::uint64_t g = 0; g < 3; ++g)
            play_game(bot, game_seed(1, g), 10000);
    std::sort(bot.micros.begin(), bot.micros.end());
    state.counters["decisions"] = static_cast<double>(bot.micros.size());
    state.counters["median_us"] = rank(bot.micros, 0.5);
    state.counters["p90_us"] = rank(bot.micros, 0.9);
    state.counters["p99_us"] = rank(bot.micros, 0.99);
    state.counters["worst_us"] = bot.micros.back();
    if (!bot.instructions.empty()) {
        std::sort(bot.instructions.begin(), bot.instructions.end());
        state.counters["counted"] = static_cast<double>(bot.instructions.size());
        state.counters["median_instructions"] = rank(bot.instructions, 0.5);
        state.counters["p99_instructions"] = rank(bot.instructions, 0.99);
        state.counters["worst_instructions"] = bot.instructions.back();
    }
}

void BM_BotDecisionsWholeGames(benchmark::State &state)
{
    decisionsWholeGames(state, tuned_weights());
}
BENCHMARK(BM_BotDecisionsWholeGames)->Iterations(1)->Unit(benchmark::kSecond);

// The same bot with the weights it had before they were tuned (those of the
// two-figure bot at every level, no near-full terms).
void BM_UntunedBotDecisionsWholeGames(benchmark::State &state)
{
    decisionsWholeGames(state, LevelWeights{});
}
BENCHMARK(BM_UntunedBotDecisionsWholeGames)->Iterations(1)->Unit(benchmark::kSecond);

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
