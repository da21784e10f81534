// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gridcells.h"

#include "game/bitboard.h"

#include <QString>
#include <QStringList>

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

// A board kept as bits (the players' search) as its hundred digits, to
// compare with boardText.
inline QString maskText(tessarin::bits::Mask m)
{
    QString text;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c)
            text += (m & tessarin::bits::cell(r, c)) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// The board as ten rows of ten digits, for tables that draw the board.
inline QStringList boardRows(const tessarin::Board &board)
{
    QStringList rows;
    const QString text = boardText(board);
    for (int a = 0; a < 10; ++a)
        rows << text.mid(a * 10, 10);
    return rows;
}

// Ten rows of ten digits, each cell's value (1 occupied; a hand-edited file
// may hold other digits).
inline void setBoard(tessarin::Board &board, const QStringList &rows)
{
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b)
            board[a][b] = rows.at(a - 1).at(b - 1).digitValue();
}
