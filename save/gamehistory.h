// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/bestgames.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// One game played to its end (lost, or left for a new game).
struct PlayedGame
{
    std::int64_t serial = 0; // as the best games number it
    LocalDateTime ended;
    std::string name = kDefaultPlayer; // UTF-8
    std::int32_t score = 0;            // the score it ended with (below 0 when lost)
    std::int32_t peak = 0;
    std::int32_t level = 0; // peak level, 0..12
    std::int64_t placements = 0;
    std::int64_t lines = 0;
    std::int64_t refreshes = 0;
    std::int64_t seconds = 0; // time played with the window active

    friend bool operator==(const PlayedGame &, const PlayedGame &) = default;
};

// What is kept of the games no longer listed one by one.
struct EarlierGames
{
    std::int64_t games = 0;
    std::int32_t best = 0;    // highest peak
    std::int64_t longest = 0; // seconds of the longest game
    std::int64_t refreshes = 0;
    std::int64_t seconds = 0;
    std::array<std::int64_t, 13> byLevel{}; // games by peak level

    friend bool operator==(const EarlierGames &, const EarlierGames &) = default;
};

// Every game played to its end: the most recent `capacity` one by one, oldest
// first, and a summary of those before them.
class GameHistory
{
public:
    static constexpr std::size_t capacity = 10'000;
    // Names are kept to this many characters (bytes of UTF-8, cut whole).
    static constexpr std::size_t nameLimit = 100;

    std::vector<PlayedGame> games;
    EarlierGames earlier;

    // Adds a game that ended. A game of a serial already listed (the same
    // game ended again after a crash took the record of its end) takes that
    // place. The oldest games beyond the capacity go into the summary.
    void add(PlayedGame game);

    friend bool operator==(const GameHistory &, const GameHistory &) = default;
};

// The numbers a player asks for.
struct HistoryStats
{
    enum class Trend
    {
        None, // too few games to say
        Rising,
        Falling,
        Steady
    };

    std::int64_t games = 0;
    std::int32_t best = 0;
    // Mean peak of the last (up to) 20 games, and the best among them.
    std::int64_t recentGames = 0;
    double recentMean = 0;
    std::int32_t recentBest = 0;
    Trend trend = Trend::None;
    std::int64_t longest = 0; // seconds
    double refreshesPerGame = 0;
    std::array<std::int64_t, 13> byLevel{};
    // When the last listed game ended.
    std::optional<LocalDateTime> lastEnded;

    // The last games for a chart, oldest first: peak, the best so far
    // (earlier games included) and the mean of the last ten to it.
    struct Point
    {
        std::int32_t peak = 0;
        std::int32_t runningBest = 0;
        double movingMean = 0;
    };
    std::vector<Point> chart;
};

// `chartGames`: how many of the last games the chart shows.
HistoryStats statsOf(const GameHistory &history, std::size_t chartGames = 100);

// A name cut to GameHistory::nameLimit bytes without splitting a character.
std::string cutName(const std::string &name);

} // namespace tessarin
