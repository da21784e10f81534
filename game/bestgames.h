// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gameobserver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessarin {

// A local date and time to the second, as the player's clock showed it.
struct LocalDateTime
{
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The clock now, in the local time zone.
    static LocalDateTime now();

    // "2025-03-07 18:04:09"; parse() takes exactly that form back and returns
    // false (leaving `to` alone) for anything else, an impossible date included.
    std::string text() const;
    static bool parse(const std::string &text, LocalDateTime &to);

    friend bool operator==(const LocalDateTime &, const LocalDateTime &) = default;
};

// The name a game is begun under when no name was typed for it.
inline const std::string kDefaultPlayer = "player";

// What one game did. The peak is the highest score the game reached (the
// score itself falls with every refresh, and below zero at the loss).
struct GameRecord
{
    std::int64_t serial = 0;           // games are numbered from 1 in the order they begin
    std::int32_t peak = 0;             // highest score reached, never below 0
    std::int32_t level = 0;            // highest level reached, 0..12
    std::int64_t placements = 0;       // figures placed
    std::int64_t lines = 0;            // rows and columns cleared
    std::string name = kDefaultPlayer; // UTF-8, as typed, however long
    LocalDateTime ended;               // when it was lost or given up

    friend bool operator==(const GameRecord &, const GameRecord &) = default;
};

// The ten best results by peak. A tie keeps the earlier game (lower serial)
// first, so a new result goes below every result of the same peak.
class BestGames
{
public:
    static constexpr std::size_t capacity = 10;

    // Enters r if it belongs among the ten; returns its rank (1..10) or 0 when
    // it does not enter. The result it pushes out of the table is dropped.
    int offer(const GameRecord &r);

    // Replaces the rows by `rows` put into table order, cut to the ten best.
    void assign(std::vector<GameRecord> rows);

    const std::vector<GameRecord> &rows() const { return m_rows; }
    // The rank (1..10) of the game with this serial, or 0.
    int rankOf(std::int64_t serial) const;

private:
    std::vector<GameRecord> m_rows;
};

// The game being played, as far as its result goes. It outlives the window:
// closing and reopening the window goes on with the same figures.
struct RunningGame
{
    std::int64_t serial = 1;
    std::int32_t peak = 0;
    std::int32_t level = 0;
    std::int64_t placements = 0;
    std::int64_t lines = 0;
    std::string name = kDefaultPlayer;
    std::int64_t refreshes = 0;
    std::int64_t played = 0; // seconds with the window active
    // Its result has been offered to the table (it was lost, or given up);
    // it is never offered again, whatever is played on.
    bool ended = false;

    friend bool operator==(const RunningGame &, const RunningGame &) = default;
};

// Follows the games through the rules' events and ends each one exactly once:
// at the loss, or when a new game begins over a game that is neither lost nor
// without points. Closing the window ends nothing.
class ResultTracker : public GameObserver
{
public:
    using Clock = std::function<LocalDateTime()>;
    explicit ResultTracker(Clock clock = &LocalDateTime::now);

    RunningGame running;
    BestGames table;
    // The serial of the game that ended last (0: none yet); its row is the
    // one to mark.
    std::int64_t lastEnded = 0;

    // The name for the game the next newgame begins; it is used once, and the
    // game after that is begun as "player" unless a name comes again.
    void startingAs(std::string name) { m_nextName = std::move(name); }

    // Takes over a saved game's state as loaded: figures kept from before
    // (`kept` true) belong to it only if `keptScore`, the score they were stored
    // with, is its score; otherwise the game counts as begun otherwise, from
    // what it holds now (peak its score if positive, level its level, named
    // "player", already ended when its score is below zero).
    void adopt(const GameState &loaded, bool kept, std::int32_t keptScore);

    // The rank the game that ended last took, or 0.
    int lastRank() const { return table.rankOf(lastEnded); }

    // GameObserver
    void placed(const GameState &s, int lines) override;
    void lost(const GameState &s) override;
    void newGame(const GameState &s) override;

    // Called after a game ended, with its rank (0 when it did not enter).
    std::function<void(int rank)> onEnded;

private:
    void end();
    std::int64_t nextSerial() const;

    Clock m_clock;
    std::string m_nextName = kDefaultPlayer;
};

} // namespace tessarin
