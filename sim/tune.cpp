// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tessarin-tune: plays the bot with given weights over a fixed set of seeded
// games and prints its mean peak score with its spread, or tunes the weights
// with a noisy cross-entropy search. See --help, and DIFFICULTY.md for the run
// that chose the weights the bot plays with.

#include "game/playout.h"
#include "sim/options.h"
#include "sim/stats.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace tessarin;
using namespace tessarin::sim;

// Measures how well a bot plays with given weights, or searches for better ones. main() has
// parseOptions() turn the command line into one Options value, then runs evaluate() for a single
// set of weights or tune() for the search. Both hand their candidates to play(), which spreads the
// games over threads and returns the results by candidate and game. The tables kFields and
// kSwitches tie the names of weights to members of BotWeights; reading, printing and the search
// all go through them, so a weight missing there can be neither set nor shown.
const char *const kUsage =
    "Usage: tessarin-tune [options]\n"
    "Plays the bot over seeded games and prints its mean peak score, or tunes its\n"
    "weights with a noisy cross-entropy search (--cem).\n"
    "\n"
    "  --games N          games a candidate (default 8)\n"
    "  --first-game N     index of the first game (default 0)\n"
    "  --seed N           seed of the games, as tessarin-sim's --seed (default 1000);\n"
    "                     with --cem, generation G plays the games of seed N + G\n"
    "  --max-actions N    a game ends after N actions (default 10000)\n"
    "  --breadth F,N      first placements, and next placements for each, weighed\n"
    "                     over the third figure (1 to 8 each; default 6,4)\n"
    "  --margins F,N      weigh a first (next) placement after the best only when\n"
    "                     its value is within F (N) of the best's (default 0,0:\n"
    "                     every one the breadth allows)\n"
    "  --base tuned|plain the weights to start from: those the bot plays with\n"
    "                     (default) or the plain ones of the two-figure bot\n"
    "  --weights LIST     changes to the base, as NAME=VALUE joined by commas; a\n"
    "                     name alone sets both level sets, low.NAME or high.NAME\n"
    "                     one of them; names: freeCell edge isolated square\n"
    "                     fitShare nextStuck lineFill nearFull together\n"
    "                     leafFit deadEnd refreshBias, and highFrom (the first\n"
    "                     level of the high set); switches, 1 or 0: refreshes\n"
    "                     exactFit stuckRefresh nextRefresh (the search leaves\n"
    "                     them as given)\n"
    "  --two-figure       play the two-figure bot (bot2) with the low set\n"
    "  --peaks            print each game's peak score too, one line, in order\n"
    "  --cem G            tune for G generations, starting from the weights given\n"
    "  --population N     candidates a generation (default 16)\n"
    "  --elite N          the best candidates the next generation is drawn around\n"
    "                     (default 4)\n"
    "  --spread S         scale the search's first standard deviations by S\n"
    "                     (default 1; below 1 to search near a good start)\n"
    "  --fix LIST         weights the search leaves as they are, names joined by\n"
    "                     commas (lineFill is always left)\n"
    "  --tune-seed N      seed of the search's own draws (default 1)\n"
    "  --jobs N           threads (default 4)\n"
    "  --help             this text\n";

// A numeric weight, reached through a pointer to member so that the same entry serves the low and
// the high set. A spread of 0 keeps the weight out of the search, though it can still be set by
// hand.
struct Field
{
    const char *name;
    double BotWeights::*member;
    double spread; // the search's first standard deviation
};

// The weights the search moves, each in both level sets.
constexpr Field kFields[] = {
    {"freeCell", &BotWeights::freeCell, 0.15}, {"edge", &BotWeights::edge, 0.3},
    {"isolated", &BotWeights::isolated, 2.0},  {"square", &BotWeights::square, 3.0},
    {"fitShare", &BotWeights::fitShare, 6.0},  {"nextStuck", &BotWeights::nextStuck, 10.0},
    {"lineFill", &BotWeights::lineFill, 0.0},  {"nearFull", &BotWeights::nearFull, 0.3},
    {"together", &BotWeights::together, 0.5},  {"refreshBias", &BotWeights::refreshBias, 3.0},
    {"leafFit", &BotWeights::leafFit, 6.0},    {"deadEnd", &BotWeights::deadEnd, 1.0},
};

// Kept apart from Field because a bool member cannot be reached through a pointer to a double
// member.
struct Switch
{
    const char *name;
    bool BotWeights::*member;
};

// The weights that are on or off (1 or 0), which the search leaves as given.
constexpr Switch kSwitches[] = {
    {"refreshes", &BotWeights::refreshes},
    {"exactFit", &BotWeights::exactFit},
    {"stuckRefresh", &BotWeights::stuckRefresh},
    {"nextRefresh", &BotWeights::nextRefresh},
};

// The text must be a number to its last character, and a finite one: "1.5x", "nan" and "1e999" are
// refused. The name serves the error message.
double parseReal(const std::string &name, const std::string &text)
{
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
        throw UsageError(name + " takes a number, not '" + text + "'");
    return v;
}

// Works through the list from left to right, so a later item overrides an earlier one:
// "edge=1,high.edge=2" leaves 1 in the low set and 2 in the high set. Items before a faulty one
// have been applied by the time it throws.
void applyWeights(LevelWeights &w, const std::string &list)
{
    std::size_t start = 0;
    // The comparison includes the end, so a comma at the end yields one more, empty item, which is
    // then refused. After a normal last item, start lies one past the end and the loop stops.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, comma - start);
        start = comma + 1;
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos)
            throw UsageError("--weights takes NAME=VALUE, not '" + item + "'");
        std::string name = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        // Handled before the prefixes because it belongs to neither set: it is the level at which
        // the high one takes over.
        if (name == "highFrom") {
            w.highFrom = static_cast<int>(parseNumber(name, value, 0, 13));
            continue;
        }
        // Without a prefix a change goes to both sets.
        std::vector<BotWeights *> sets = {&w.low, &w.high};
        if (name.rfind("low.", 0) == 0) {
            sets = {&w.low};
            name = name.substr(4);
        } else if (name.rfind("high.", 0) == 0) {
            sets = {&w.high};
            name = name.substr(5);
        }
        bool BotWeights::*flag = nullptr;
        for (const Switch &f : kSwitches)
            if (name == f.name)
                flag = f.member;
        if (flag != nullptr) {
            // Switches take exactly 0 or 1; any other number is refused by the range.
            const bool on = parseNumber(name, value, 0, 1) != 0;
            for (BotWeights *set : sets)
                set->*flag = on;
            continue;
        }
        const Field *field = nullptr;
        for (const Field &f : kFields)
            if (name == f.name)
                field = &f;
        if (field == nullptr)
            throw UsageError("--weights has no weight named '" + name + "'");
        const double v = parseReal(name, value);
        // The arrow binds tighter than the member access, so this reads as set->*(field->member).
        for (BotWeights *set : sets)
            set->*field->member = v;
    }
}

// Writes the weights in the form --weights reads, with every table entry for both sets, so the
// text does not depend on the base it is applied to. Numbers keep four significant digits, so
// 12.3456 comes back as 12.35.
std::string weightText(const LevelWeights &w)
{
    std::string out = "highFrom=" + std::to_string(w.highFrom);
    char buf[64];
    for (const char *set : {"low", "high"}) {
        const BotWeights &b = std::string(set) == "low" ? w.low : w.high;
        for (const Field &f : kFields) {
            std::snprintf(buf, sizeof buf, ",%s.%s=%.4g", set, f.name, b.*f.member);
            out += buf;
        }
        for (const Switch &f : kSwitches)
            out += std::string(",") + set + "." + f.name + "=" + (b.*f.member ? "1" : "0");
    }
    return out;
}

struct Options
{
    int games = 8;
    // Added to the number of each game before its seed is derived, so that a run can continue
    // where another stopped.
    std::uint64_t firstGame = 0;
    std::uint64_t seed = 1000;
    int maxActions = 10000;
    BotBreadth breadth;
    LevelWeights weights = tuned_weights();
    bool twoFigure = false;
    bool peaks = false;
    // At 0 the weights are only evaluated; above 0 the search runs.
    int generations = 0;
    int population = 16;
    int elite = 4;
    std::uint64_t tuneSeed = 1;
    // Names from kFields that the search leaves alone, in both sets.
    std::vector<std::string> fixed;
    double spread = 1.0;
    int jobs = 4;
};

Options parseOptions(int argc, char **argv)
{
    Options o;
    std::string weights;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i on, so it may be called just once an option; options
        // that need the text twice keep it in a variable.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw UsageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            // The exit status tells whether the help text could be written out.
            std::exit(std::fflush(stdout) == 0 ? 0 : 1);
        } else if (arg == "--games") {
            o.games = static_cast<int>(parseNumber(arg, value(), 1, 1'000'000));
        } else if (arg == "--first-game") {
            o.firstGame = parseNumber(arg, value(), 0, 1'000'000'000);
        } else if (arg == "--seed") {
            // Half the range leaves room for the generation number that tune() adds to the seed.
            o.seed = parseNumber(arg, value(), 0, UINT64_MAX / 2);
        } else if (arg == "--max-actions") {
            o.maxActions = static_cast<int>(parseNumber(arg, value(), 1, 1'000'000'000));
        } else if (arg == "--breadth") {
            const std::string v = value();
            const std::size_t comma = v.find(',');
            if (comma == std::string::npos)
                throw UsageError("--breadth takes FIRST,NEXT, not '" + v + "'");
            const auto most = static_cast<std::uint64_t>(BotPlayer::kMaxCandidates);
            o.breadth.first = static_cast<int>(parseNumber(arg, v.substr(0, comma), 1, most));
            o.breadth.next = static_cast<int>(parseNumber(arg, v.substr(comma + 1), 1, most));
        } else if (arg == "--base") {
            const std::string v = value();
            // Replaces the whole set of weights, so of several --base options the last one counts.
            if (v == "plain")
                o.weights = LevelWeights{};
            else if (v == "tuned")
                o.weights = tuned_weights();
            else
                throw UsageError("--base takes tuned or plain, not '" + v + "'");
        } else if (arg == "--weights") {
            // Repeated options are joined into one list, in which later entries win.
            weights += (weights.empty() ? "" : ",") + value();
        } else if (arg == "--two-figure") {
            o.twoFigure = true;
        } else if (arg == "--margins") {
            const std::string v = value();
            const std::size_t comma = v.find(',');
            if (comma == std::string::npos)
                throw UsageError("--margins takes FIRST,NEXT, not '" + v + "'");
            o.breadth.firstMargin = parseReal(arg, v.substr(0, comma));
            o.breadth.nextMargin = parseReal(arg, v.substr(comma + 1));
        } else if (arg == "--peaks") {
            o.peaks = true;
        } else if (arg == "--cem") {
            o.generations = static_cast<int>(parseNumber(arg, value(), 1, 100'000));
        } else if (arg == "--population") {
            o.population = static_cast<int>(parseNumber(arg, value(), 2, 10'000));
        } else if (arg == "--elite") {
            o.elite = static_cast<int>(parseNumber(arg, value(), 1, 10'000));
        } else if (arg == "--fix") {
            const std::string v = value();
            std::size_t start = 0;
            // Walks the list as applyWeights() does, so an empty name is refused here as well. The
            // switches are not accepted, since the search does not move them anyway.
            while (start <= v.size()) {
                const std::size_t comma = std::min(v.find(',', start), v.size());
                const std::string name = v.substr(start, comma - start);
                start = comma + 1;
                if (std::none_of(std::begin(kFields), std::end(kFields),
                                 [&](const Field &f) { return name == f.name; }))
                    throw UsageError("--fix has no weight named '" + name + "'");
                o.fixed.push_back(name);
            }
        } else if (arg == "--spread") {
            const std::string v = value();
            o.spread = parseReal(arg, v);
            if (o.spread <= 0)
                throw UsageError("--spread takes a number above 0, not '" + v + "'");
        } else if (arg == "--tune-seed") {
            o.tuneSeed = parseNumber(arg, value(), 0, UINT64_MAX);
        } else if (arg == "--jobs") {
            o.jobs = static_cast<int>(parseNumber(arg, value(), 1, 256));
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    // The --weights changes apply to whichever base was named, wherever it
    // stood on the line.
    if (!weights.empty())
        applyWeights(o.weights, weights);
    // Checked without --cem too, and against the defaults: --population 4 alone fails, because the
    // elite is 4 unless told otherwise.
    if (o.elite >= o.population)
        throw UsageError("--elite must be below --population");
    if (o.twoFigure && o.generations > 0)
        throw UsageError("--cem tunes the three-figure bot only");
    return o;
}

// The results of `candidates` × `games` games, played on `jobs` threads; the
// games of every candidate are the same (those of `seed`).
std::vector<std::vector<GameResult>>
play(const Options &o, const std::vector<LevelWeights> &candidates, std::uint64_t seed)
{
    const std::size_t games = static_cast<std::size_t>(o.games);
    const std::size_t total = candidates.size() * games;
    // All places exist before a thread starts, and each job writes to its own, so the results need
    // no lock and their order does not depend on which thread finishes first.
    std::vector<std::vector<GameResult>> results(candidates.size(), std::vector<GameResult>(games));
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // Each thread takes the next free number until none is left, which keeps the threads busy
        // even if some games last much longer than others.
        for (std::size_t job = next++; job < total; job = next++) {
            // With 8 games a candidate, job 19 is game 3 of candidate 2.
            const std::size_t c = job / games, g = job % games;
            // A new bot for each game, so nothing a bot remembers passes from one game or thread
            // to another.
            std::unique_ptr<Player> bot;
            if (o.twoFigure)
                bot = std::make_unique<TwoFigureBot>(candidates[c].low);
            else
                bot = std::make_unique<BotPlayer>(candidates[c], o.breadth);
            // The seed depends on the game but not on the candidate, so candidates are compared on
            // equal draws.
            results[c][g] = play_game(*bot, game_seed(seed, o.firstGame + g), o.maxActions);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::min<int>(o.jobs, static_cast<int>(total)); ++t)
        threads.emplace_back(worker);
    // The results may be read only after every thread has been joined.
    for (std::thread &t : threads)
        t.join();
    return results;
}

// Needs at least one game, which the lower limit of --games ensures.
double meanPeak(const std::vector<GameResult> &games)
{
    double sum = 0;
    for (const GameResult &r : games)
        sum += r.peak;
    return sum / static_cast<double>(games.size());
}

int evaluate(const Options &o)
{
    // This clock counts processor time of the whole process, not time passed, so the threads add
    // up. Two seconds over 40,000 actions give 50 us an action.
    const std::clock_t start = std::clock();
    // The single candidate's results are copied out, as the outer vector is gone after this
    // statement.
    const auto results = play(o, {o.weights}, o.seed)[0];
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::vector<double> peaks;
    double lost = 0, refreshes = 0, placements = 0, actions = 0;
    for (const GameResult &r : results) {
        peaks.push_back(r.peak);
        lost += r.lost;
        refreshes += r.refreshes;
        placements += r.placements;
        actions += r.actions;
    }
    // With a single game the spread and the interval are NaN and are printed as such.
    const sim::MeanSpread m = sim::mean_spread(peaks);
    std::printf("weights %s\n", weightText(o.weights).c_str());
    // The points a placement are the sum of the peak scores over all placements, so points lost
    // after a game's peak do not lower the figure.
    std::printf("mean peak %.1f (95%% CI %.1f to %.1f, sd %.1f)  lost %.0f of %d  refreshes "
                "%.1f  points/placement %.3f  %.0f us of processor time an action\n",
                m.mean, m.low, m.high, m.sd, lost, o.games, refreshes / o.games,
                std::accumulate(peaks.begin(), peaks.end(), 0.0) / placements,
                1e6 * seconds / actions);
    if (o.peaks) {
        std::printf("peaks");
        for (const double p : peaks)
            std::printf(" %.0f", p);
        std::printf("\n");
    }
    return 0;
}

// The noisy cross-entropy method: each generation draws candidates from a
// normal distribution around the mean, plays them all on the same games, and
// moves the mean and the spread to those of the best few. The spread gets
// extra noise that fades over the generations, so that it does not collapse
// on a lucky few games.
int tune(const Options &o)
{
    // One direction of the search: a weight in either the high or the low set.
    struct Dim
    {
        bool high;
        const Field *field;
    };
    std::vector<Dim> dims;
    // Of the 12 numeric weights, lineFill has a spread of 0, which leaves 11 in each set, or 22 in
    // all. A name given to --fix takes away two of them.
    for (const bool high : {false, true})
        for (const Field &f : kFields)
            if (f.spread > 0 && std::find(o.fixed.begin(), o.fixed.end(), f.name) == o.fixed.end())
                dims.push_back({high, &f});
    auto get = [](const LevelWeights &w, const Dim &d) {
        const BotWeights &b = d.high ? w.high : w.low;
        return b.*(d.field->member);
    };
    auto put = [](LevelWeights &w, const Dim &d, double v) {
        BotWeights &b = d.high ? w.high : w.low;
        b.*(d.field->member) = v;
    };

    // The distribution the candidates are drawn from, each entry belonging to the same entry of
    // dims.
    std::vector<double> mean, sd;
    for (const Dim &d : dims) {
        mean.push_back(get(o.weights, d));
        sd.push_back(d.field->spread * o.spread);
    }
    // Drawn from by this thread alone and in a fixed order, so the number of jobs has no effect on
    // the candidates drawn from a given mean and spread.
    std::mt19937_64 engine(o.tuneSeed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::printf(
        "# tessarin-tune --cem %d --population %d --elite %d --games %d --seed %llu "
        "--max-actions %d --breadth %d,%d --tune-seed %llu --spread %g (%zu weights moved)\n"
        "# start %s\n",
        o.generations, o.population, o.elite, o.games, static_cast<unsigned long long>(o.seed),
        o.maxActions, o.breadth.first, o.breadth.next, static_cast<unsigned long long>(o.tuneSeed),
        o.spread, dims.size(), weightText(o.weights).c_str());
    // Flushed here and after each generation so that a long run can be followed when its output
    // goes to a file.
    std::fflush(stdout);
    for (int gen = 0; gen < o.generations; ++gen) {
        // Candidate 0 is the mean itself, to follow its progress.
        std::vector<LevelWeights> candidates;
        // The drawn values of each candidate, under the same index as in candidates; the elite's
        // are looked up here later.
        std::vector<std::vector<double>> points;
        for (int c = 0; c < o.population; ++c) {
            // Starting from the given weights keeps highFrom, the switches and the fixed weights
            // the same in every candidate.
            LevelWeights w = o.weights;
            std::vector<double> x(dims.size());
            for (std::size_t d = 0; d < dims.size(); ++d) {
                x[d] = c == 0 ? mean[d] : mean[d] + sd[d] * normal(engine);
                put(w, dims[d], x[d]);
            }
            candidates.push_back(w);
            points.push_back(x);
        }
        // Within a generation all candidates meet the same games, so their means compare fairly;
        // the next one gets new games, so that the weights do not settle on one set. With seed
        // 1000, generation 3 plays those of 1003.
        const auto results = play(o, candidates, o.seed + static_cast<std::uint64_t>(gen));
        std::vector<std::pair<double, int>> ranked;
        for (int c = 0; c < o.population; ++c)
            ranked.emplace_back(meanPeak(results[static_cast<std::size_t>(c)]), c);
        // Best mean first; at equal means the higher candidate number comes first, as the pairs
        // are compared in full.
        std::sort(ranked.begin(), ranked.end(), std::greater<>());
        double eliteScore = 0;
        for (int e = 0; e < o.elite; ++e)
            eliteScore += ranked[static_cast<std::size_t>(e)].first / o.elite;
        // The extra noise fades linearly to nothing over the run.
        const double fade = 1.0 - static_cast<double>(gen + 1) / o.generations;
        for (std::size_t d = 0; d < dims.size(); ++d) {
            double m = 0, v = 0;
            for (int e = 0; e < o.elite; ++e)
                m += points[static_cast<std::size_t>(ranked[static_cast<std::size_t>(e)].second)]
                           [d] /
                     o.elite;
            for (int e = 0; e < o.elite; ++e) {
                const double x =
                    points[static_cast<std::size_t>(ranked[static_cast<std::size_t>(e)].second)][d];
                // Divided by the number of the elite, not one less, so an elite of one gives a
                // variance of 0 and no division by zero.
                v += (x - m) * (x - m) / o.elite;
            }
            const double first = dims[d].field->spread * o.spread;
            // A quarter of the first deviation at most: for edge, with 0.3 and a fade of 0.9, it
            // is 0.0675.
            const double noise = 0.25 * first * fade;
            // Moves most of the way to the elite's mean but not all of it, which dampens a lucky
            // generation: from 2 towards 3 it goes to 2.7.
            mean[d] = 0.7 * m + 0.3 * mean[d];
            // The noise is added as a variance. The last term is a floor of 5 % of the first
            // deviation, 0.015 for edge, so the search keeps moving even when the elite agree and
            // the noise has faded.
            sd[d] = std::sqrt(v + noise * noise) + 0.05 * first;
        }
        // The mean after this generation's update, which the next generation plays as its
        // candidate 0.
        LevelWeights now = o.weights;
        for (std::size_t d = 0; d < dims.size(); ++d)
            put(now, dims[d], mean[d]);
        // The mean-candidate score belongs to the mean before the update, while the weights
        // printed are those after it. The second line can be given back as options to play or tune
        // further from there. The median of 16 candidates is the ninth best.
        std::printf("gen %d  mean-candidate %.1f  best %.1f  elite %.1f  median %.1f\n"
                    "  --base plain --weights %s\n",
                    gen, meanPeak(results[0]), ranked[0].first, eliteScore,
                    ranked[static_cast<std::size_t>(o.population / 2)].first,
                    weightText(now).c_str());
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

// Exit status 0 means success, 2 a mistake in the options, with a hint at --help, and 1 any other
// exception caught here.
int main(int argc, char **argv)
{
    try {
        const Options o = parseOptions(argc, argv);
        return o.generations > 0 ? tune(o) : evaluate(o);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "tessarin-tune: %s\nTry 'tessarin-tune --help'.\n", e.what());
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tessarin-tune: %s\n", e.what());
        return 1;
    }
}
