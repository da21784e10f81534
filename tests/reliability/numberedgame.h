// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Game number n of the save kill loop: a state recognisable from any one of
// its keys. Record n, score n (negated when n is odd), and every grid cell a
// bit of a hash of n, the grid and the cell.
inline int numberedCell(long n, int grid, int a, int b)
{
    unsigned long h = static_cast<unsigned long>(n) * 2654435761UL +
                      static_cast<unsigned long>(grid) * 40503UL +
                      static_cast<unsigned long>(a) * 131UL + static_cast<unsigned long>(b);
    h ^= h >> 13;
    h *= 0x5bd1e995UL;
    h ^= h >> 15;
    return static_cast<int>(h & 1);
}

inline long numberedScore(long n)
{
    return n % 2 ? -n : n;
}
