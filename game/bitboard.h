// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gamestate.h"

#include <bit>
#include <cstdint>

namespace tessarin {

// A board as one 128-bit mask, for the players that search many boards: board
// cell [r, c] is bit (r - 1) * 12 + (c - 1). Each row takes 12 bits, of which
// the last two are always clear, so a shift by one column never carries a cell
// into the next row; bits 120 to 127 lie below the board. The board arrays of
// the game state stay the state: masks are made from them and compared
// against them, never written back.
namespace bits {

__extension__ using Mask = unsigned __int128;

inline constexpr int kRowPitch = 12;

constexpr int index(int r, int c)
{
    return (r - 1) * kRowPitch + (c - 1);
}

constexpr Mask cell(int r, int c)
{
    return Mask{1} << index(r, c);
}

constexpr Mask row(int r)
{
    return Mask{0x3FF} << index(r, 1);
}

constexpr Mask column(int c)
{
    Mask m = 0;
    for (int r = 1; r <= 10; ++r)
        m |= cell(r, c);
    return m;
}

constexpr Mask all()
{
    Mask m = 0;
    for (int r = 1; r <= 10; ++r)
        m |= row(r);
    return m;
}

inline int count(Mask m)
{
    return std::popcount(static_cast<std::uint64_t>(m)) +
           std::popcount(static_cast<std::uint64_t>(m >> 64));
}

// The occupied cells of a board: those holding exactly 1, as the drop test
// counts them.
inline Mask from_board(const Board &poligon)
{
    Mask m = 0;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c)
            if (poligon[r][c] == 1)
                m |= cell(r, c);
    return m;
}

// Whether the board arrays hold exactly the cells of `m`: 1 where it has a
// cell, 0 everywhere else.
inline bool equals_board(Mask m, const Board &poligon)
{
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c)
            if (poligon[r][c] != ((m & cell(r, c)) != 0 ? 1 : 0))
                return false;
    return true;
}

// The result of writing a figure's cells into a board: full rows and columns
// found on the whole board (a crossing cell counts for both), then emptied.
struct Settled
{
    Mask board = 0;
    int lines = 0;
};

inline Settled settle(Mask occupied)
{
    static constexpr Mask kRows[10] = {row(1), row(2), row(3), row(4), row(5),
                                       row(6), row(7), row(8), row(9), row(10)};
    static constexpr Mask kColumns[10] = {column(1), column(2), column(3), column(4), column(5),
                                          column(6), column(7), column(8), column(9), column(10)};
    Mask clear = 0;
    int lines = 0;
    for (int i = 0; i < 10; ++i) {
        if ((occupied & kRows[i]) == kRows[i]) {
            clear |= kRows[i];
            ++lines;
        }
        if ((occupied & kColumns[i]) == kColumns[i]) {
            clear |= kColumns[i];
            ++lines;
        }
    }
    return {occupied & ~clear, lines};
}

} // namespace bits

} // namespace tessarin
