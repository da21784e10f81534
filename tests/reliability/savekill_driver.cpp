// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saves game after game into mms/set.ini of the working directory, as fast as
// it can, until it is killed: game n (n = the first argument, then counting
// up) is a state that can be recognised from any one of its keys.
#include "numberedgame.h"
#include "save/savedgame.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    tessarin::SavedGame file;
    for (long n = std::atol(argv[1]);; ++n) {
        tessarin::GameState s;
        s.maxscore = static_cast<std::int32_t>(n);
        s.score = static_cast<std::int32_t>(numberedScore(n));
        for (int a = 1; a <= 10; ++a)
            for (int b = 1; b <= 10; ++b)
                s.poligon[a][b] = numberedCell(n, 0, a, b);
        for (int a = 1; a <= 3; ++a) {
            for (int b = 1; b <= 3; ++b) {
                s.fig[a][b] = numberedCell(n, 1, a, b);
                s.fig2[a][b] = numberedCell(n, 2, a, b);
            }
        }
        file.store(s);
        // The test reads this only to know that saves were happening.
        std::printf("%ld\n", n);
        std::fflush(stdout);
    }
}
