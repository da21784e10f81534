// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/boardgeometry.h"
#include "game/gamestate.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tessarin {

// A board as one 128-bit mask, for the players that search many boards: board
// cell [r, c] is bit (r - 1) * kRowPitch + (c - 1). Each row takes two bits
// more than the board has columns, always clear, so a shift by one or two
// columns (a figure is three cells wide) never carries a cell into the next
// row; the bits after the last row lie below the board. The board arrays of
// the game state stay the state: masks are made from them and compared
// against them, never written back.
namespace bits {

__extension__ using Mask = unsigned __int128;

inline constexpr int kRows = BoardGeometry::rows;
inline constexpr int kColumns = BoardGeometry::columns;
inline constexpr int kRowPitch = kColumns + 2;
static_assert(kRows * kRowPitch <= 128, "the board must fit one mask");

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
    return Mask{(1u << kColumns) - 1} << index(r, 1);
}

constexpr Mask column(int c)
{
    Mask m = 0;
    for (int r = 1; r <= kRows; ++r)
        m |= cell(r, c);
    return m;
}

constexpr Mask all()
{
    Mask m = 0;
    for (int r = 1; r <= kRows; ++r)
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
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            if (poligon[r][c] == 1)
                m |= cell(r, c);
    return m;
}

// Whether the board arrays hold exactly the cells of `m`: 1 where it has a
// cell, 0 everywhere else.
inline bool equals_board(Mask m, const Board &poligon)
{
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c)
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

// Every row's mask, and every column's, first to last.
template <int Count, Mask (*Line)(int)> constexpr std::array<Mask, Count> lines()
{
    std::array<Mask, Count> out{};
    for (int i = 0; i < Count; ++i)
        out[static_cast<std::size_t>(i)] = Line(i + 1);
    return out;
}
inline constexpr std::array<Mask, kRows> kRowMasks = lines<kRows, row>();
inline constexpr std::array<Mask, kColumns> kColumnMasks = lines<kColumns, column>();

inline Settled settle(Mask occupied)
{
    Mask clear = 0;
    int lines = 0;
    for (const Mask r : kRowMasks)
        if ((occupied & r) == r) {
            clear |= r;
            ++lines;
        }
    for (const Mask c : kColumnMasks)
        if ((occupied & c) == c) {
            clear |= c;
            ++lines;
        }
    return {occupied & ~clear, lines};
}

// The rows and columns a figure's cells lie in: rows row0 + 1 to row0 + rows,
// columns column0 + 1 to column0 + columns.
struct Span
{
    std::uint8_t row0 = 0;
    std::uint8_t rows = 0;
    std::uint8_t column0 = 0;
    std::uint8_t columns = 0;
};

// settle for a board that had no full line before the figure's cells were
// written in: only the lines the figure lies in can be full.
inline Settled settle_span(Mask occupied, Span span)
{
    Mask clear = 0;
    int lines = 0;
    for (int i = span.row0; i < span.row0 + span.rows; ++i) {
        const Mask r = kRowMasks[static_cast<std::size_t>(i)];
        if ((occupied & r) == r) {
            clear |= r;
            ++lines;
        }
    }
    for (int i = span.column0; i < span.column0 + span.columns; ++i) {
        const Mask c = kColumnMasks[static_cast<std::size_t>(i)];
        if ((occupied & c) == c) {
            clear |= c;
            ++lines;
        }
    }
    return {occupied & ~clear, lines};
}

} // namespace bits

} // namespace tessarin
