// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tessarin-sim: plays seeded games of Tessarin without a window and prints how
// far each kind of player gets. See --help.

#include "game/catalogue.h"
#include "game/playout.h"
#include "sim/options.h"
#include "sim/outfile.h"
#include "sim/plot.h"
#include "sim/stats.h"
#include "sim/trace.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace tessarin;
using namespace tessarin::sim;

// Plays a batch of seeded games for each chosen player on several threads and turns the results
// into a table or CSV, with an optional plot, a row a game and a trace. The command line becomes
// one Options value that the later steps read. Worker threads take job numbers from a shared
// counter and fill one result slot a game; once they are joined, each player's games become a
// Summary, which table, csv and the plot all use. A replay takes a separate path and plays no
// batch.
constexpr int kDefaultMaxActions = 10000;

// Indexed by level, so level 3 starts at a score of 1000. sim/plot.cpp has its own copy of these
// numbers and the code below writes the size 13 out, so a change has to be made in all these
// places.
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
    "  --player P        bot, bot2, greedy, random or all (default all: bot, greedy\n"
    "                    and random), or several joined by commas (bot,bot2);\n"
    "                    bot2 is the bot that looks two figures ahead, not three\n"
    "  --max-actions N   a game ends after N placements and refreshes (default 10000)\n"
    "  --jobs N          threads (default: the processor count)\n"
    "  --csv             print the table as comma-separated values\n"
    "  --games-csv FILE  write one comma-separated row a game\n"
    "  --svg FILE        write a plot of each level, one panel a measure with\n"
    "                    every player on its axis (the figures of the table)\n"
    "  --trace FILE      write every action of every game (see README.md)\n"
    "  --replay FILE     play a trace again by the rules and by the players it\n"
    "                    names; exit 1 at the first action that does not match\n"
    "                    (no other option with it)\n"
    "  --help            this text\n";

// The order of players carries through the whole run: results, summaries and every output follow
// it by index.
struct Options
{
    int games = 100;
    std::uint64_t seed = 1;
    std::vector<PlayerKind> players = {PlayerKind::Bot, PlayerKind::Greedy, PlayerKind::Random};
    int maxActions = kDefaultMaxActions;
    // 0 means not given; parseOptions then puts in the processor count, so run sees at least 1.
    int jobs = 0;
    bool csv = false;
    std::string svg;
    std::string gamesCsv;
    std::string trace;
    std::string replay;
    bool playOptions = false; // any option but --replay given
};

// The options that fix a run's games, as they would be typed.
std::string run_options(const Options &o)
{
    // Thread count and output files are left out, as they do not choose the games. With the
    // defaults the text starts with --games 100 --seed 1.
    std::string players;
    for (const PlayerKind kind : o.players)
        players += (players.empty() ? "" : ",") + std::string(player_name(kind));
    return "--games " + std::to_string(o.games) + " --seed " + std::to_string(o.seed) +
           " --player " + players + " --max-actions " + std::to_string(o.maxActions);
}

// Keeps the order typed. An unknown or repeated name throws, so the list returned is never empty
// and holds no kind twice.
std::vector<PlayerKind> parsePlayers(const std::string &text)
{
    if (text == "all")
        return {PlayerKind::Bot, PlayerKind::Greedy, PlayerKind::Random};
    std::vector<PlayerKind> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For bot,bot2 the first name is taken from 0 with length 3 and the second from 4. At the
        // last name comma is npos, and substr cuts the oversized length to what is left.
        const std::string p = text.substr(start, comma - start);
        const std::optional<PlayerKind> found = player_kind(p);
        if (!found)
            throw UsageError("--player takes bot, bot2, greedy, random or all, not '" + p + "'");
        const PlayerKind kind = *found;
        if (std::find(out.begin(), out.end(), kind) != out.end())
            throw UsageError("--player names " + p + " twice");
        out.push_back(kind);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

// Where an output goes: the file (device and inode) when it is there, else
// the canonical path it will have.
struct Place
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string path;
    bool regular = false;

    bool operator==(const Place &other) const
    {
        if (exists != other.exists)
            return false;
        return exists ? device == other.device && inode == other.inode : path == other.path;
    }
};

// Looks up where a name leads without opening it. stat follows symbolic links, and hard links
// share an inode, so different names of one file compare equal.
Place placeOf(const std::string &path)
{
    Place p;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        p.exists = true;
        p.device = st.st_dev;
        p.inode = st.st_ino;
        p.regular = S_ISREG(st.st_mode);
        return p;
    }
    std::error_code error;
    // Resolves the part of the path that exists and tidies the rest, so out.svg and ./out.svg
    // match before either is made. The error code keeps a file system error from throwing here.
    p.path = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    p.regular = true; // it will be made as one
    return p;
}

// Two outputs into one file would mangle both: each file named once, and none
// the file that standard output goes to. Devices (/dev/null) may take several.
void refuseSharedOutputs(const Options &o)
{
    // This has to run before any output is opened, because opening for writing empties a file that
    // is already there.
    std::vector<std::pair<std::string, Place>> outputs;
    for (const auto &[option, file] : {std::pair<const char *, const std::string &>{"--svg", o.svg},
                                       {"--games-csv", o.gamesCsv},
                                       {"--trace", o.trace}})
        if (!file.empty())
            outputs.emplace_back(option, placeOf(file));
    struct stat st;
    // Only standard output redirected to a regular file is compared; a terminal, a pipe or a
    // device passes.
    if (::fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode)) {
        Place out;
        out.exists = out.regular = true;
        out.device = st.st_dev;
        out.inode = st.st_ino;
        for (const auto &[option, place] : outputs)
            if (place == out)
                throw UsageError(option + " names the file that standard output goes to");
    }
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
            if (outputs[i].second.regular && outputs[i].second == outputs[j].second)
                throw UsageError(outputs[i].first + " and " + outputs[j].first +
                                 " name the same file");
}

// Reads the arguments from left to right; when an option is given twice the later value stands.
// Checks that concern several options wait until after the loop, so the order of typing does not
// matter to them.
Options parseOptions(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> value;
        // Accepts --games=5 beside --games 5. Only the first = splits, so --svg=a=b.svg keeps
        // a=b.svg as the file name.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Takes the text after the = or else the next argument, moving i so that the loop does not
        // read it again as an option. The next argument is taken even when it starts with dashes.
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
        // Noted separately because a value equal to its default leaves no other mark: --games 100
        // beside --replay is still refused.
        if (arg != "--replay" && arg != "--help" && arg != "-h")
            o.playOptions = true;
        if (arg == "--help" || arg == "-h") {
            // Help acts as soon as it is met, so arguments after it are not looked at. Closing
            // before the exit lets a failed write throw instead of ending with 0.
            noValue();
            OutFile out;
            out.open_stdout();
            out.write(kUsage);
            out.close();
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
            o.players = parsePlayers(needValue());
        } else if (arg == "--csv") {
            noValue();
            o.csv = true;
        } else if (arg == "--svg" || arg == "--games-csv" || arg == "--trace" ||
                   arg == "--replay") {
            std::string &file = arg == "--svg"         ? o.svg
                                : arg == "--games-csv" ? o.gamesCsv
                                : arg == "--trace"     ? o.trace
                                                       : o.replay;
            file = needValue();
            // An empty name, as from --svg=, is refused because the rest of the code takes an
            // empty field to mean that the option was not given.
            if (file.empty())
                throw UsageError(arg + " needs a file name");
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    if (!o.replay.empty() && o.playOptions)
        throw UsageError("--replay takes no other option");
    refuseSharedOutputs(o);
    // hardware_concurrency may return 0 when the count is not known, hence the floor of 1.
    if (o.jobs == 0)
        o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

// --- the run ----------------------------------------------------------------

std::vector<std::vector<GameResult>> run(const Options &o, OutFile *trace)
{
    // The result is indexed by player, then game. All slots are made before the threads start, so
    // each job writes its own without a lock and nothing is reallocated under another thread.
    const std::size_t perPlayer = static_cast<std::size_t>(o.games);
    const std::size_t total = perPlayer * o.players.size();
    std::vector<std::vector<GameResult>> results(o.players.size(),
                                                 std::vector<GameResult>(perPlayer));
    // next hands out job numbers; done counts the jobs that have ended, failed ones included.
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    // Traces are written in the order of the jobs, whatever order they end in.
    std::mutex traceLock;
    // Finished texts whose turn has not come, by job number; nextTrace is the job to write next.
    // traceLock guards both and the writes to the file.
    std::map<std::size_t, std::string> waiting;
    std::size_t nextTrace = 0;

    auto worker = [&] {
        // One player of each kind a thread, kept from game to game.
        std::vector<std::unique_ptr<Player>> players;
        for (const PlayerKind kind : o.players)
            players.push_back(make_player(kind, 0));
        // The atomic increment gives each job to one thread, and a long game holds up only the
        // thread that plays it.
        for (std::size_t job = next++; job < total; job = next++) {
            // Games go round the players, so progress moves on all of them.
            const std::size_t p = job % o.players.size();
            // With three players, job 7 is player 1, game 2. The game's seed depends on g and not
            // on p, so the players can be compared game by game.
            const std::size_t g = job / o.players.size();
            try {
                if (trace == nullptr) {
                    results[p][g] = play_game(*players[p], game_seed(o.seed, g), o.maxActions);
                } else {
                    GameTrace t(player_name(o.players[p]), o.seed, g);
                    results[p][g] =
                        play_game(*players[p], game_seed(o.seed, g), o.maxActions,
                                  [&t](const Game &game, const Action &a) { t.action(game, a); });
                    t.finish(results[p][g]);
                    const std::lock_guard lock(traceLock);
                    waiting.emplace(job, t.text());
                    // Writes as many texts as now follow on without a gap. If job 2 ends first it
                    // waits; job 0 is then written alone, and job 1 brings out itself and job 2.
                    for (auto it = waiting.find(nextTrace); it != waiting.end();
                         it = waiting.find(nextTrace)) {
                        trace->write(it->second);
                        waiting.erase(it);
                        ++nextTrace;
                    }
                }
            } catch (...) {
                // An exception leaving a thread's function would end the program, so the first is
                // kept and thrown again after the join. The other jobs still run, but trace texts
                // after the failed job stay in waiting, as its number is never added.
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
            // Counted after a failure too, or the loop below that waits for total would never end.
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
    // The main thread only watches: it wakes every 50 ms, stays silent for the first second and
    // then redraws its line at most twice a second.
    while (done.load() < total) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds >= 1.0) {
            static double lastShown = 0;
            if (!progressShown || seconds - lastShown >= 0.5) {
                const std::size_t d = done.load();
                // Takes the remaining games to be as long as those done: 30 of 120 games in 10 s
                // gives 10 * 90 / 30 = 30 s left.
                const double eta =
                    d > 0 ? seconds * static_cast<double>(total - d) / static_cast<double>(d) : 0;
                std::fprintf(stderr,
                             "\rtessarin-sim: %zu of %zu games, %.0f s, about %.0f s left   ", d,
                             total, seconds, eta);
                std::fflush(stderr);
                progressShown = true;
                lastShown = seconds;
            }
        }
    }
    // After the joins no worker is running, so failure and results can be read without a lock.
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

// The median: the middle value, or the mean of the two middle values of an
// even count.
template <typename T> double median(std::vector<T> values)
{
    // Sorts its own copy, so the caller's order is kept. The list must not be empty. For 1, 2, 3
    // and 10 the result is 2.5.
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1
               ? static_cast<double>(values[n / 2])
               : (static_cast<double>(values[n / 2 - 1]) + static_cast<double>(values[n / 2])) / 2;
}

// The value at rank ceil(q·n) of the sorted values.
template <typename T> T percentile(std::vector<T> values, double q)
{
    std::sort(values.begin(), values.end());
    // Ten values at q = 0.9 give rank 9, that is values[8]. The clamp keeps the rank within the
    // list, which must not be empty.
    std::size_t rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    rank = std::clamp<std::size_t>(rank, 1, values.size());
    return values[rank - 1];
}

// One player's figures over all its games, with the arrays indexed by level. Missing figures are
// marked in two ways: -1 in medianPlacements, NaN in levels.
struct Summary
{
    std::string name;
    int games = 0;
    MeanSpread peak;
    double peakMedian = 0;
    std::int32_t peakP90 = 0;
    double placements = 0, refreshes = 0;
    Share lost;
    std::array<double, 13> reached = {};
    std::array<double, 13> medianPlacements = {}; // -1: no game reached it
    LevelFigures levels;
};

// Goes over the levels twice: first for how long it took to get to each, then for what was done
// there. At least one game is needed, since n is a divisor; --games allows no fewer.
Summary summarise(PlayerKind kind, const std::vector<GameResult> &games)
{
    Summary s;
    s.name = std::string(player_name(kind));
    s.games = static_cast<int>(games.size());
    std::vector<std::int32_t> peaks;
    std::vector<double> peakValues;
    double placements = 0, refreshes = 0;
    int lost = 0;
    for (const GameResult &g : games) {
        peaks.push_back(g.peak);
        peakValues.push_back(g.peak);
        placements += g.placements;
        refreshes += g.refreshes;
        lost += g.lost ? 1 : 0;
    }
    const double n = static_cast<double>(games.size());
    s.peak = mean_spread(peakValues);
    s.peakMedian = median(peaks);
    s.peakP90 = percentile(peaks, 0.9);
    s.placements = placements / n;
    s.refreshes = refreshes / n;
    s.lost = wilson(lost, s.games);
    for (std::size_t level = 0; level < 13; ++level) {
        std::vector<int> reached;
        for (const GameResult &g : games)
            if (g.placementsToLevel[level] >= 0)
                reached.push_back(g.placementsToLevel[level]);
        // The share is over all games, while the median is over just those that got there.
        s.reached[level] = static_cast<double>(reached.size()) / n;
        s.medianPlacements[level] = reached.empty() ? -1 : median(reached);
    }

    // What the games that reached each level did there.
    const double none = std::nan("");
    for (std::size_t level = 0; level < 13; ++level) {
        double placed = 0, refreshed = 0, stuck = 0, points = 0, actions = 0;
        int there = 0, left = 0;
        std::vector<int> toLeave;
        for (const GameResult &g : games) {
            const LevelPlay &l = g.levels[level];
            if (l.reachedAfter < 0)
                continue;
            ++there;
            placed += l.placements;
            refreshed += l.refreshes;
            stuck += l.stuck;
            points += static_cast<double>(l.points);
            actions += l.placements + l.refreshes;
            // Levels a clear jumps over are left at once.
            for (std::size_t next = level + 1; next < 13; ++next)
                if (g.levels[next].reachedAfter >= 0) {
                    // Reached after 40 actions here and after 65 at the next level reached gives
                    // 25. The break keeps still later levels from being counted as well.
                    toLeave.push_back(g.levels[next].reachedAfter - l.reachedAfter);
                    ++left;
                    break;
                }
        }
        LevelFigures &f = s.levels;
        f.reached[level] = static_cast<double>(there) / n;
        f.placements[level] = there > 0 ? placed / there : none;
        f.refreshes[level] = there > 0 ? refreshed / there : none;
        // A ratio of sums, not a mean of each game's ratio: 0 of 10 actions in one game and 3 of
        // 30 in another give 3 / 40 = 7.5%, not 5%.
        f.stuck[level] = actions > 0 ? stuck / actions : none;
        f.pointsPerPlacement[level] = placed > 0 ? points / placed : none;
        f.left[level] = there > 0 ? static_cast<double>(left) / there : none;
        f.actionsToLeave[level] = toLeave.empty() ? none : median(toLeave);
    }
    return s;
}

// printf into a string.
template <typename... Args> std::string format(const char *f, Args... args)
{
    // Text beyond 511 characters is cut off, so long output is built from several calls. The
    // arguments must match the conversions in f, and strings go in as c_str().
    char buf[512];
    std::snprintf(buf, sizeof buf, f, args...);
    return buf;
}

// A median of whole numbers: whole, or halfway between two.
std::string halves(double v)
{
    return v == std::floor(v) ? format("%.0f", v) : format("%.1f", v);
}

// Puts one row a player first, then a block of 13 level rows for each. The widths in a heading and
// in the row under it belong together and have to be changed as a pair.
std::string table(const Options &o, const std::vector<Summary> &summaries)
{
    std::string out = format("%d games a player, seed %llu, at most %d actions a game\n\n", o.games,
                             static_cast<unsigned long long>(o.seed), o.maxActions);
    out += format("%-8s %7s %10s %21s %8s %8s %8s %11s %10s %7s %15s\n", "player", "games",
                  "peak mean", "95% CI of mean", "sd", "median", "p90", "placements", "refreshes",
                  "lost", "95% CI of lost");
    for (const Summary &s : summaries) {
        const std::string ci =
            s.games > 1 ? format("%.1f to %.1f", s.peak.low, s.peak.high) : std::string("-");
        const std::string sd = s.games > 1 ? format("%.1f", s.peak.sd) : std::string("-");
        out +=
            format("%-8s %7d %10.1f %21s %8s %8s %8d %11.1f %10.1f %6.1f%% %15s\n", s.name.c_str(),
                   s.games, s.peak.mean, ci.c_str(), sd.c_str(), halves(s.peakMedian).c_str(),
                   s.peakP90, s.placements, s.refreshes, 100.0 * s.lost.share,
                   format("%.1f to %.1f%%", 100.0 * s.lost.low, 100.0 * s.lost.high).c_str());
    }
    out += "\nEach level, over the games that reached it: the share of games that got\n"
           "there, the median placements it took, then what they did there (means a\n"
           "game), the share of the figures handed there that fit nowhere, the points a\n"
           "placement brought, the share of them that went on to the next level and the\n"
           "median actions that took\n";
    for (const Summary &s : summaries) {
        out += "\n" + s.name + "\n";
        out += format("%5s %6s %8s %9s %11s %10s %12s %11s %7s %9s\n", "level", "score", "reached",
                      "to reach", "placements", "refreshes", "fit nowhere", "points each", "left",
                      "to leave");
        const LevelFigures &f = s.levels;
        for (std::size_t level = 0; level < 13; ++level) {
            // The temporary string from halves lives until the end of the whole statement, so its
            // c_str() stays valid inside format.
            out += format(
                "%5zu %6d %7.1f%% %9s", level, kThresholds[level], 100.0 * s.reached[level],
                s.medianPlacements[level] < 0 ? "-" : halves(s.medianPlacements[level]).c_str());
            // No game got this far, so the row ends after its first four columns.
            if (!std::isfinite(f.placements[level])) {
                out += "\n";
                continue;
            }
            out += format(" %11.1f %10.1f %11.1f%% %11s %6.1f%% %9s\n", f.placements[level],
                          f.refreshes[level], 100.0 * f.stuck[level],
                          std::isfinite(f.pointsPerPlacement[level])
                              ? format("%.2f", f.pointsPerPlacement[level]).c_str()
                              : "-",
                          100.0 * f.left[level],
                          std::isfinite(f.actionsToLeave[level])
                              ? halves(f.actionsToLeave[level]).c_str()
                              : "-");
        }
    }
    return out;
}

// A figure for a CSV cell: empty where it is not known (the spread of one game).
std::string cell(double v, const char *f = "%.2f")
{
    return std::isfinite(v) ? format(f, v) : std::string();
}

std::string csv(const std::vector<Summary> &summaries)
{
    // Heading and rows come from separate loops that must keep the same order: 13 columns for the
    // player, 2 for each of levels 1 to 12 and 6 for each of levels 0 to 12, 115 in all.
    std::string out = "player,games,peak_mean,peak_mean_ci_low,peak_mean_ci_high,peak_sd,"
                      "peak_median,peak_p90,placements_per_game,refreshes_per_game,lost_share,"
                      "lost_ci_low,lost_ci_high";
    for (int level = 1; level <= 12; ++level)
        out += format(",level%d_share,level%d_median_placements", level, level);
    for (int level = 0; level <= 12; ++level)
        out += format(",level%d_placements,level%d_refreshes,level%d_fit_nowhere,"
                      "level%d_points_per_placement,level%d_left_share,level%d_actions_to_leave",
                      level, level, level, level, level, level);
    out += "\n";
    for (const Summary &s : summaries) {
        out += format("%s,%d,%.2f,", s.name.c_str(), s.games, s.peak.mean);
        out += cell(s.peak.low) + "," + cell(s.peak.high) + "," + cell(s.peak.sd) + ",";
        out += format("%s,%d,%.2f,%.2f,%.4f,%.4f,%.4f", halves(s.peakMedian).c_str(), s.peakP90,
                      s.placements, s.refreshes, s.lost.share, s.lost.low, s.lost.high);
        for (std::size_t level = 1; level < 13; ++level) {
            out += format(",%.4f,", s.reached[level]);
            // An unreached level leaves its cell empty but keeps the comma, so the later columns
            // stay in place.
            if (s.medianPlacements[level] >= 0)
                out += halves(s.medianPlacements[level]);
        }
        const LevelFigures &f = s.levels;
        for (std::size_t level = 0; level < 13; ++level)
            out += "," + cell(f.placements[level]) + "," + cell(f.refreshes[level]) + "," +
                   cell(f.stuck[level], "%.4f") + "," + cell(f.pointsPerPlacement[level], "%.4f") +
                   "," + cell(f.left[level], "%.4f") + "," + cell(f.actionsToLeave[level], "%.1f");
        out += "\n";
    }
    return out;
}

// One row a game, in the order of the players and then of the games.
void writeGamesCsv(OutFile &out, const Options &o,
                   const std::vector<std::vector<GameResult>> &results)
{
    // The options go on a line of their own before the heading, so a reader of the file has to
    // skip the line that starts with #.
    out.write("# tessarin-sim " + run_options(o) + "\n");
    out.write("player,seed,game,draw_seed,max_actions,peak,final_score,placements,refreshes,"
              "lines,lost,highest_level\n");
    for (std::size_t p = 0; p < results.size(); ++p)
        for (std::size_t g = 0; g < results[p].size(); ++g) {
            const GameResult &r = results[p][g];
            // The draw seed comes from the same call as in run, so it is the one the game was
            // played with, and different players' rows for one game share it.
            out.write(format("%s,%llu,%zu,%llu,%d,%d,%d,%d,%d,%d,%d,%d\n",
                             std::string(player_name(o.players[p])).c_str(),
                             static_cast<unsigned long long>(o.seed), g,
                             static_cast<unsigned long long>(game_seed(o.seed, g)), o.maxActions,
                             r.peak, r.finalScore, r.placements, r.refreshes, r.lines,
                             r.lost ? 1 : 0, r.highestLevel));
        }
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
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tessarin-sim: %s\n", e.what());
        return 1;
    }
    try {
        OutFile out;
        out.open_stdout();
        if (!o.replay.empty()) {
            out.write(replay(o.replay) + "\n");
            out.close();
            return 0;
        }
        // Every file is opened before the first game, so that one that cannot
        // be written costs no time.
        OutFile svg, gamesCsv, trace;
        if (!o.svg.empty())
            svg.open(o.svg);
        if (!o.gamesCsv.empty())
            gamesCsv.open(o.gamesCsv);
        if (!o.trace.empty()) {
            trace.open(o.trace);
            trace.write(trace_header(run_options(o)));
        }
        // The null pointer, not an unopened OutFile, is what tells run to build no trace texts.
        const auto results = run(o, trace.is_open() ? &trace : nullptr);
        std::vector<Summary> summaries;
        for (std::size_t p = 0; p < o.players.size(); ++p)
            summaries.push_back(summarise(o.players[p], results[p]));
        out.write(o.csv ? csv(summaries) : table(o, summaries));
        if (svg.is_open()) {
            std::vector<PlayerLevels> players;
            for (const Summary &s : summaries)
                players.push_back({s.name, s.games, s.peak, s.levels});
            svg.write(level_plot("tessarin-sim " + run_options(o), players));
            svg.close();
        }
        if (gamesCsv.is_open()) {
            writeGamesCsv(gamesCsv, o, results);
            gamesCsv.close();
        }
        // Does nothing without --trace. OutFile::write only remembers a failure, so these calls to
        // close are what turn a full disk into a message and exit code 1.
        trace.close();
        out.close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tessarin-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
