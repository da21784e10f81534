// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/gamehistory.h"

#include <algorithm>

namespace tessarin {

namespace {

// Keeps the list of finished games within its capacity and works out the player's statistics.
// Games pushed out of the list are folded into running totals, and statsOf() folds the listed
// games into a copy of those totals by the same rule. The list must stay oldest first: the recent
// figures, the trend and the chart are read from its end.
constexpr std::size_t kRecent = 20;
constexpr std::size_t kMeanWindow = 10;

// Sums cannot be taken back, so a game folded into the stored summary must leave the list, or
// statsOf() would count it twice.
void fold(EarlierGames &e, const PlayedGame &g)
{
    e.games += 1;
    e.best = std::max(e.best, g.peak);
    e.longest = std::max(e.longest, g.seconds);
    e.refreshes += g.refreshes;
    e.seconds += g.seconds;
    // The clamp keeps the index within the 13 counters: level 15 would count as 12, and -1 as 0.
    e.byLevel[static_cast<std::size_t>(std::clamp(g.level, 0, 12))] += 1;
}

} // namespace

std::string cutName(const std::string &name)
{
    if (name.size() <= GameHistory::nameLimit)
        return name;
    // name[end] is the first byte dropped. If a two-byte character fills bytes 99 and 100,
    // name[100] is a continuation byte, so end steps back to 99 and the whole character goes.
    std::size_t end = GameHistory::nameLimit;
    // Back to the first byte of a character (UTF-8 continuation bytes are 10xxxxxx).
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

void GameHistory::add(PlayedGame game)
{
    game.name = cutName(game.name);
    for (PlayedGame &g : games) {
        if (g.serial == game.serial) {
            g = std::move(game);
            return;
        }
    }
    games.push_back(std::move(game));
    if (games.size() > capacity) {
        const std::size_t over = games.size() - capacity;
        for (std::size_t i = 0; i < over; ++i)
            fold(earlier, games[i]);
        games.erase(games.begin(), games.begin() + static_cast<std::ptrdiff_t>(over));
    }
}

HistoryStats statsOf(const GameHistory &history, std::size_t chartGames)
{
    HistoryStats st;
    EarlierGames all = history.earlier;
    for (const PlayedGame &g : history.games)
        fold(all, g);
    st.games = all.games;
    st.best = all.best;
    st.longest = all.longest;
    st.byLevel = all.byLevel;
    st.refreshesPerGame = all.games ? double(all.refreshes) / double(all.games) : 0;

    const std::vector<PlayedGame> &g = history.games;
    const std::size_t n = g.size();
    const std::size_t recent = std::min(n, kRecent);
    double sum = 0;
    for (std::size_t i = n - recent; i < n; ++i) {
        sum += g[i].peak;
        st.recentBest = std::max(st.recentBest, g[i].peak);
    }
    st.recentGames = static_cast<std::int64_t>(recent);
    st.recentMean = recent ? sum / double(recent) : 0;
    // The later half of the recent games against the earlier half: a tenth
    // apart (and at least a point) is a change.
    if (recent >= 4) {
        const std::size_t half = recent / 2;
        double before = 0, after = 0;
        for (std::size_t i = 0; i < half; ++i) {
            before += g[n - recent + i].peak;
            after += g[n - half + i].peak;
        }
        before /= double(half);
        after /= double(half);
        // The tenth is of the larger mean: from 100 to 110 the margin is 11 and the trend Steady;
        // from 100 to 112 it is 11.2 and the trend Rising.
        const double margin = std::max(1.0, 0.1 * std::max(before, after));
        st.trend = after - before >= margin   ? HistoryStats::Trend::Rising
                   : before - after >= margin ? HistoryStats::Trend::Falling
                                              : HistoryStats::Trend::Steady;
    }

    if (n > 0)
        st.lastEnded = g.back().ended;

    const std::size_t shown = std::min(n, chartGames);
    std::int32_t best = history.earlier.best;
    for (std::size_t i = 0; i < n - shown; ++i)
        best = std::max(best, g[i].peak);
    for (std::size_t i = n - shown; i < n; ++i) {
        best = std::max(best, g[i].peak);
        // The window may begin before the chart does: index 12 averages games 3 to 12, while index
        // 3 has only games 0 to 3 and divides by 4.
        const std::size_t from = i + 1 >= kMeanWindow ? i + 1 - kMeanWindow : 0;
        double window = 0;
        for (std::size_t j = from; j <= i; ++j)
            window += g[j].peak;
        st.chart.push_back({g[i].peak, best, window / double(i + 1 - from)});
    }
    return st;
}

} // namespace tessarin
