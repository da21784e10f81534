// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tessarin-sim: plays seeded games of Tessarin without a window and prints how
// far each kind of player gets. See --help.

#include "game/catalogue.h"
#include "game/playout.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace tessarin;

constexpr int kDefaultMaxActions = 10000;

constexpr std::array<std::int32_t, 13> kThresholds = {0,    100,   300,   1000,  1500,  3000, 5000,
                                                      7000, 10000, 12000, 15000, 20000, 30000};

const char *const kUsage =
    "Usage: tessarin-sim [options]\n"
    "Plays seeded games of Tessarin without a window and prints, for each player,\n"
    "how high the score gets and how far through the levels.\n"
    "\n"
    "  --games N         games a player (default 100)\n"
    "  --seed N          seed of the first game's draws (default 1); the same seed\n"
    "                    gives the same table\n"
    "  --player P        bot, greedy, random or all (default all)\n"
    "  --max-actions N   a game ends after N placements and refreshes (default 10000)\n"
    "  --jobs N          threads (default: the processor count)\n"
    "  --csv             print the table as comma-separated values\n"
    "  --svg FILE        write the distribution of peak scores per player as a plot\n"
    "  --help            this text\n";

struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

struct Options
{
    int games = 100;
    std::uint64_t seed = 1;
    std::vector<PlayerKind> players = {PlayerKind::Bot, PlayerKind::Greedy, PlayerKind::Random};
    int maxActions = kDefaultMaxActions;
    int jobs = 0;
    bool csv = false;
    std::string svg;
};

std::uint64_t parseNumber(const std::string &option, const std::string &text, std::uint64_t low,
                          std::uint64_t high)
{
    std::uint64_t value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        throw UsageError(option + " takes a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + text + "'");
    return value;
}

Options parseOptions(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        auto needValue = [&]() -> std::string {
            if (value)
                return *value;
            if (i + 1 >= argc)
                throw UsageError(arg + " needs a value");
            return argv[++i];
        };
        auto noValue = [&] {
            if (value)
                throw UsageError(arg + " takes no value");
        };
        if (arg == "--help" || arg == "-h") {
            noValue();
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--games") {
            o.games = static_cast<int>(parseNumber(arg, needValue(), 1, 10'000'000));
        } else if (arg == "--seed") {
            o.seed = parseNumber(arg, needValue(), 0, UINT64_MAX);
        } else if (arg == "--max-actions") {
            o.maxActions = static_cast<int>(parseNumber(arg, needValue(), 1, 1'000'000'000));
        } else if (arg == "--jobs") {
            o.jobs = static_cast<int>(parseNumber(arg, needValue(), 1, 256));
        } else if (arg == "--player") {
            const std::string p = needValue();
            if (p == "bot")
                o.players = {PlayerKind::Bot};
            else if (p == "greedy")
                o.players = {PlayerKind::Greedy};
            else if (p == "random")
                o.players = {PlayerKind::Random};
            else if (p == "all")
                o.players = {PlayerKind::Bot, PlayerKind::Greedy, PlayerKind::Random};
            else
                throw UsageError("--player takes bot, greedy, random or all, not '" + p + "'");
        } else if (arg == "--csv") {
            noValue();
            o.csv = true;
        } else if (arg == "--svg") {
            o.svg = needValue();
            if (o.svg.empty())
                throw UsageError("--svg needs a file name");
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    if (o.jobs == 0)
        o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

// --- the run ----------------------------------------------------------------

std::vector<std::vector<GameResult>> run(const Options &o)
{
    const std::size_t perPlayer = static_cast<std::size_t>(o.games);
    const std::size_t total = perPlayer * o.players.size();
    std::vector<std::vector<GameResult>> results(o.players.size(),
                                                 std::vector<GameResult>(perPlayer));
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::exception_ptr failure;
    std::mutex failureLock;

    auto worker = [&] {
        // One player of each kind a thread, kept from game to game.
        std::vector<std::unique_ptr<Player>> players;
        for (const PlayerKind kind : o.players)
            players.push_back(make_player(kind, 0));
        for (std::size_t job = next++; job < total; job = next++) {
            // Games go round the players, so progress moves on all of them.
            const std::size_t p = job % o.players.size();
            const std::size_t g = job / o.players.size();
            try {
                results[p][g] = play_game(*players[p], game_seed(o.seed, g), o.maxActions);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
            ++done;
        }
    };

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    const int jobs =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(o.jobs), total));
    for (int t = 0; t < jobs; ++t)
        threads.emplace_back(worker);

    bool progressShown = false;
    while (done.load() < total) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds >= 1.0) {
            static double lastShown = 0;
            if (!progressShown || seconds - lastShown >= 0.5) {
                const std::size_t d = done.load();
                const double eta = d > 0 ? seconds * static_cast<double>(total - d) / d : 0;
                std::fprintf(stderr,
                             "\rtessarin-sim: %zu of %zu games, %.0f s, about %.0f s left   ", d,
                             total, seconds, eta);
                std::fflush(stderr);
                progressShown = true;
                lastShown = seconds;
            }
        }
    }
    for (std::thread &t : threads)
        t.join();
    if (progressShown) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "\rtessarin-sim: %zu games in %.1f s%30s\n", total, seconds, "");
    }
    if (failure)
        std::rethrow_exception(failure);
    return results;
}

// --- the figures ------------------------------------------------------------

// The value at rank ceil(q·n) of the sorted values (q = 0.5: the lower median).
template <typename T> T percentile(std::vector<T> values, double q)
{
    std::sort(values.begin(), values.end());
    std::size_t rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    rank = std::clamp<std::size_t>(rank, 1, values.size());
    return values[rank - 1];
}

struct Summary
{
    std::string name;
    int games = 0;
    double peakMean = 0;
    std::int32_t peakMedian = 0, peakP90 = 0;
    double placements = 0, refreshes = 0, lost = 0;
    std::array<double, 13> reached = {};
    std::array<int, 13> medianPlacements = {}; // -1: no game reached it
};

Summary summarise(PlayerKind kind, const std::vector<GameResult> &games)
{
    Summary s;
    s.name = std::string(player_name(kind));
    s.games = static_cast<int>(games.size());
    std::vector<std::int32_t> peaks;
    double peakSum = 0, placements = 0, refreshes = 0, lost = 0;
    for (const GameResult &g : games) {
        peaks.push_back(g.peak);
        peakSum += g.peak;
        placements += g.placements;
        refreshes += g.refreshes;
        lost += g.lost ? 1 : 0;
    }
    const double n = static_cast<double>(games.size());
    s.peakMean = peakSum / n;
    s.peakMedian = percentile(peaks, 0.5);
    s.peakP90 = percentile(peaks, 0.9);
    s.placements = placements / n;
    s.refreshes = refreshes / n;
    s.lost = lost / n;
    for (std::size_t level = 0; level < 13; ++level) {
        std::vector<int> reached;
        for (const GameResult &g : games)
            if (g.placementsToLevel[level] >= 0)
                reached.push_back(g.placementsToLevel[level]);
        s.reached[level] = static_cast<double>(reached.size()) / n;
        s.medianPlacements[level] = reached.empty() ? -1 : percentile(reached, 0.5);
    }
    return s;
}

void printTable(const Options &o, const std::vector<Summary> &summaries)
{
    std::printf("%d games a player, seed %llu, at most %d actions a game\n\n", o.games,
                static_cast<unsigned long long>(o.seed), o.maxActions);
    std::printf("%-8s %7s %10s %8s %8s %11s %10s %7s\n", "player", "games", "peak mean", "median",
                "p90", "placements", "refreshes", "lost");
    for (const Summary &s : summaries)
        std::printf("%-8s %7d %10.1f %8d %8d %11.1f %10.1f %6.1f%%\n", s.name.c_str(), s.games,
                    s.peakMean, s.peakMedian, s.peakP90, s.placements, s.refreshes, 100.0 * s.lost);
    std::printf(
        "\nLevels: share of games that reached each level, and the median placements\n"
        "it took them (placements and refreshes are per game, peak is the highest score)\n\n");
    std::printf("%5s %6s", "level", "score");
    for (const Summary &s : summaries)
        std::printf("   %-16s", s.name.c_str());
    std::printf("\n");
    for (std::size_t level = 0; level < 13; ++level) {
        std::printf("%5zu %6d", level, kThresholds[level]);
        for (const Summary &s : summaries) {
            if (s.medianPlacements[level] < 0)
                std::printf("   %6.1f%% %8s", 100.0 * s.reached[level], "-");
            else
                std::printf("   %6.1f%% %8d", 100.0 * s.reached[level], s.medianPlacements[level]);
        }
        std::printf("\n");
    }
}

void printCsv(const std::vector<Summary> &summaries)
{
    std::printf("player,games,peak_mean,peak_median,peak_p90,placements_per_game,"
                "refreshes_per_game,lost_share");
    for (int level = 1; level <= 12; ++level)
        std::printf(",level%d_share,level%d_median_placements", level, level);
    std::printf("\n");
    for (const Summary &s : summaries) {
        std::printf("%s,%d,%.2f,%d,%d,%.2f,%.2f,%.4f", s.name.c_str(), s.games, s.peakMean,
                    s.peakMedian, s.peakP90, s.placements, s.refreshes, s.lost);
        for (std::size_t level = 1; level < 13; ++level) {
            std::printf(",%.4f,", s.reached[level]);
            if (s.medianPlacements[level] >= 0)
                std::printf("%d", s.medianPlacements[level]);
        }
        std::printf("\n");
    }
}

// The share of games whose peak score is at most x, one line a player, over a
// logarithmic score axis marked with the level thresholds.
void writeSvg(const std::string &file, const Options &o,
              const std::vector<std::vector<GameResult>> &results)
{
    const double W = 760, H = 440, left = 70, right = 150, top = 40, bottom = 60;
    const double plotW = W - left - right, plotH = H - top - bottom;
    std::int32_t maxPeak = 10;
    for (const auto &games : results)
        for (const GameResult &g : games)
            maxPeak = std::max(maxPeak, g.peak);
    const double decades = std::ceil(std::log10(static_cast<double>(maxPeak)) + 1e-9);
    auto xOf = [&](double score) {
        return left + plotW * std::log10(std::max(1.0, score)) / decades;
    };
    auto yOf = [&](double share) { return top + plotH * (1.0 - share); };

    std::string svg;
    char buf[512];
    auto add = [&](const char *format, auto... args) {
        std::snprintf(buf, sizeof buf, format, args...);
        svg += buf;
    };
    add("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
        "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"12\">\n",
        W, H, W, H);
    add("<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n");
    add("<text x=\"%.0f\" y=\"22\" font-size=\"14\">Peak score a game: share of %d games "
        "at or below it (seed %llu, at most %d actions)</text>\n",
        left, o.games, static_cast<unsigned long long>(o.seed), o.maxActions);
    // Level thresholds.
    for (std::size_t level = 1; level < 13; ++level) {
        if (kThresholds[level] > std::pow(10.0, decades))
            break;
        const double x = xOf(kThresholds[level]);
        add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#ccc\" "
            "stroke-dasharray=\"3,3\"/>\n",
            x, top, x, top + plotH);
        add("<text x=\"%.1f\" y=\"%.1f\" fill=\"#888\" font-size=\"10\" "
            "text-anchor=\"middle\">L%zu</text>\n",
            x, top - 4, level);
    }
    // Axes.
    add("<rect x=\"%.0f\" y=\"%.0f\" width=\"%.0f\" height=\"%.0f\" fill=\"none\" "
        "stroke=\"black\"/>\n",
        left, top, plotW, plotH);
    for (int d = 0; d <= static_cast<int>(decades); ++d) {
        const double x = left + plotW * d / decades;
        add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"black\"/>\n", x,
            top + plotH, x, top + plotH + 5);
        add("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%.0f</text>\n", x, top + plotH + 18,
            std::pow(10.0, d));
    }
    for (int i = 0; i <= 4; ++i) {
        const double y = yOf(i / 4.0);
        add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"black\"/>\n", left - 5,
            y, left, y);
        add("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%d%%</text>\n", left - 8, y + 4,
            i * 25);
    }
    add("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">peak score (logarithmic; "
        "L1 to L12: level thresholds)</text>\n",
        left + plotW / 2, H - 18);
    add("<text transform=\"translate(18 %.1f) rotate(-90)\" text-anchor=\"middle\">games "
        "at or below</text>\n",
        top + plotH / 2);

    static const char *const colours[] = {"#1f77b4", "#d62728", "#2ca02c"};
    for (std::size_t p = 0; p < results.size(); ++p) {
        std::vector<std::int32_t> peaks;
        for (const GameResult &g : results[p])
            peaks.push_back(g.peak);
        std::sort(peaks.begin(), peaks.end());
        const char *colour = colours[static_cast<int>(o.players[p])];
        const double n = static_cast<double>(peaks.size());
        svg += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"";
        svg += colour;
        svg += "\" points=\"";
        double lastShare = 0;
        add("%.1f,%.1f ", xOf(peaks.front()), yOf(0));
        for (std::size_t i = 0; i < peaks.size(); ++i) {
            // A step at every distinct peak.
            if (i + 1 < peaks.size() && peaks[i + 1] == peaks[i])
                continue;
            const double x = xOf(peaks[i]);
            const double share = static_cast<double>(i + 1) / n;
            add("%.1f,%.1f %.1f,%.1f ", x, yOf(lastShare), x, yOf(share));
            lastShare = share;
        }
        svg += "\"/>\n";
        const double ly = top + 20 + 20.0 * static_cast<double>(p);
        add("<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"%s\" "
            "stroke-width=\"2\"/>\n",
            left + plotW + 15, ly, left + plotW + 40, ly, colour);
        add("<text x=\"%.0f\" y=\"%.1f\">%s</text>\n", left + plotW + 46, ly + 4,
            std::string(player_name(o.players[p])).c_str());
    }
    svg += "</svg>\n";

    std::ofstream out(file, std::ios::binary);
    out << svg;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + file);
}

} // namespace

int main(int argc, char **argv)
{
    Options o;
    try {
        o = parseOptions(argc, argv);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "tessarin-sim: %s\nTry 'tessarin-sim --help'.\n", e.what());
        return 2;
    }
    try {
        const auto results = run(o);
        std::vector<Summary> summaries;
        for (std::size_t p = 0; p < o.players.size(); ++p)
            summaries.push_back(summarise(o.players[p], results[p]));
        if (o.csv)
            printCsv(summaries);
        else
            printTable(o, summaries);
        if (!o.svg.empty())
            writeSvg(o.svg, o, results);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tessarin-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
