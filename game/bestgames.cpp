// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/bestgames.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

namespace tessarin {

namespace {

// Both offer's binary search and assign's sort use this order, so the rows the search meets are
// sorted by the rule it searches with.
bool better(const GameRecord &a, const GameRecord &b)
{
    if (a.peak != b.peak)
        return a.peak > b.peak;
    return a.serial < b.serial;
}

// Needs month in 1..12, as it indexes the array with month - 1. 1900 gives February 28 days, 2000
// gives it 29.
int daysIn(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Counts cannot realistically reach the limit; a file could start them near it.
void countUp(std::int64_t &count, std::int64_t by)
{
    // Compares with the limit less `by` instead of adding first, since signed overflow is
    // undefined; `by` must not be negative.
    count = count > std::numeric_limits<std::int64_t>::max() - by
                ? std::numeric_limits<std::int64_t>::max()
                : count + by;
}

} // namespace

LocalDateTime LocalDateTime::now()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string LocalDateTime::text() const
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buffer;
}

bool LocalDateTime::parse(const std::string &text, LocalDateTime &to)
{
    // Exactly "YYYY-MM-DD HH:MM:SS", digits where digits belong.
    static constexpr char shape[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the terminating NUL, hence the - 1: 19 characters.
    if (text.size() != sizeof shape - 1)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i])
            return false;
    }
    auto number = [&text](std::size_t at, std::size_t width) {
        int v = 0;
        for (std::size_t i = at; i < at + width; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    LocalDateTime t{number(0, 4),  number(5, 2),  number(8, 2),
                    number(11, 2), number(14, 2), number(17, 2)};
    // The month is tested before daysIn is called with it. Second 60 passes, as a leap second can
    // show it.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysIn(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 60)
        return false;
    to = t;
    return true;
}

int BestGames::offer(const GameRecord &r)
{
    // The first row that r beats. With peaks 500, 300, 300 and a later game of peak 300, that is
    // index 3, so rank 4.
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), r, better);
    const auto rank = static_cast<std::size_t>(at - m_rows.begin());
    if (rank >= capacity)
        return 0;
    // Inserting may invalidate `at`, so the rank was taken from it beforehand. The table can
    // briefly hold eleven rows.
    m_rows.insert(at, r);
    if (m_rows.size() > capacity)
        m_rows.pop_back();
    return static_cast<int>(rank) + 1;
}

void BestGames::assign(std::vector<GameRecord> rows)
{
    std::stable_sort(rows.begin(), rows.end(), better);
    if (rows.size() > capacity)
        rows.resize(capacity);
    m_rows = std::move(rows);
}

int BestGames::rankOf(std::int64_t serial) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].serial == serial)
            return static_cast<int>(i) + 1;
    return 0;
}

ResultTracker::ResultTracker(Clock clock) : m_clock(std::move(clock)) {}

std::int64_t ResultTracker::nextSerial() const
{
    // The table alone is not enough: the last ended game may not have entered it. With running 7,
    // last ended 6 and a highest row of 9, the next is 10.
    std::int64_t last = std::max(running.serial, lastEnded);
    for (const GameRecord &r : table.rows())
        last = std::max(last, r.serial);
    return last == std::numeric_limits<std::int64_t>::max() ? last : last + 1;
}

void ResultTracker::adopt(const GameState &loaded, bool kept, std::int32_t keptScore)
{
    if (kept && keptScore == loaded.score) {
        running.peak = std::max(running.peak, loaded.score);
        running.level = std::max(running.level, loaded.level);
        return;
    }
    RunningGame fresh;
    // Reads the old running.serial, so this must come before `running` is replaced.
    fresh.serial = nextSerial();
    fresh.peak = std::max(0, loaded.score);
    fresh.level = std::max(0, loaded.level);
    fresh.ended = loaded.score < 0;
    running = fresh;
}

void ResultTracker::placed(const GameState &s, int lines)
{
    countUp(running.placements, 1);
    countUp(running.lines, lines);
    running.peak = std::max(running.peak, s.score);
    running.level = std::max(running.level, s.level);
}

void ResultTracker::lost(const GameState &)
{
    if (!running.ended)
        end();
}

void ResultTracker::newGame(const GameState &)
{
    // A game whose peak is still 0 leaves no result, but its serial is still passed over by
    // nextSerial.
    if (!running.ended && running.peak > 0)
        end();
    RunningGame next;
    next.serial = nextSerial();
    next.name = std::move(m_nextName);
    // A moved-from string has no specified content, so the default must be set again here.
    m_nextName = kDefaultPlayer;
    running = next;
}

void ResultTracker::end()
{
    GameRecord r;
    r.serial = running.serial;
    r.peak = running.peak;
    r.level = running.level;
    r.placements = running.placements;
    r.lines = running.lines;
    r.name = running.name;
    r.ended = m_clock();
    // Marked ended before onEnded runs, so the callback finds the table, lastEnded and this flag
    // up to date. When newGame ends a game, `running` is still the old one during the callback.
    running.ended = true;
    lastEnded = running.serial;
    const int rank = table.offer(r);
    if (onEnded)
        onEnded(rank);
}

} // namespace tessarin
