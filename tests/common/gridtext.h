#pragma once

#include "game/gamestate.h"

#include <QString>

// A figure or a board as its digits, row by row ("110100000"), as the saved
// game writes them: readable in test failures and easy to compare.
inline QString figureText(const tessarin::Figure &grid)
{
    QString text;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            text += QString::number(grid[a][b]);
    return text;
}

inline QString boardText(const tessarin::Board &board)
{
    QString text;
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b)
            text += QString::number(board[a][b]);
    return text;
}
