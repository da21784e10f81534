// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/keyboardmove.h"

#include <QString>

#include <map>
#include <queue>
#include <utility>

// The keyboard positions reachable from `start` by the arrows, each as
// {top, left} with the keys that reach it ("^", "v", "<", ">").
inline std::map<std::pair<int, int>, QString> keyboardPositions(const tessarin::Game &game,
                                                                tessarin::Point start)
{
    std::map<std::pair<int, int>, QString> seen;
    std::queue<tessarin::Point> todo;
    seen[{start.top, start.left}] = QString();
    todo.push(start);
    const struct
    {
        int down, right;
        char key;
    } moves[] = {{1, 0, 'v'}, {-1, 0, '^'}, {0, 1, '>'}, {0, -1, '<'}};
    while (!todo.empty()) {
        const tessarin::Point p = todo.front();
        todo.pop();
        for (const auto &m : moves) {
            const tessarin::Point q = tessarin::keyboardTarget(game, p, m.down, m.right);
            if (seen.count({q.top, q.left}))
                continue;
            seen[{q.top, q.left}] = seen[{p.top, p.left}] + QLatin1Char(m.key);
            todo.push(q);
        }
    }
    return seen;
}
