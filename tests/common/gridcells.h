// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gamestate.h"

#include <cstddef>
#include <string_view>

// A figure or a board from its cells written row by row as digits
// ("110100000" for a figure, 100 digits for a board). Each digit is stored as
// its value, so a "2" makes a cell the rules do not expect. No Qt, so the
// benchmarks without Qt can use it too.
inline void setFigure(tessarin::Figure &figure, std::string_view cells)
{
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            figure[a][b] = cells[static_cast<std::size_t>((a - 1) * 3 + (b - 1))] - '0';
}

inline void setBoard(tessarin::Board &board, std::string_view cells)
{
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b)
            board[a][b] = cells[static_cast<std::size_t>((a - 1) * 10 + (b - 1))] - '0';
}
