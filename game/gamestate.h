// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/boardgeometry.h"

#include <cstdint>

namespace tessarin {

// Grids are indexed from 1 as the rules are written: row 1 is the top, column 1
// the left. Index 0 of every dimension exists only to keep that indexing and is
// never read or written by the rules.
using Figure = std::int32_t[4][4]; // [1..3][1..3]
// [1..rows][1..columns]
using Board = std::int32_t[BoardGeometry::rows + 1][BoardGeometry::columns + 1];

// The whole state of a game. Plain data: the rules in game.h read and write it
// directly, the window and the saved-game code read it.
struct GameState
{
    std::int32_t step = 0; // cell size in pixels, BoardGeometry's once the window exists
    std::int32_t xp = 0;   // grab point inside the figure image, set by a press
    std::int32_t yp = 0;
    std::int32_t score = 0;
    std::int32_t maxscore = 0; // the record
    bool tik = false;          // a drag of the figure image is in progress
    std::int32_t fg1 = 0;      // figure number of the draw before last (outside 1..69: none)
    std::int32_t fg2 = 0;      // figure number of the last draw
    // Drag margins, each 0 or step, worked out from fig (see setMargins).
    std::int32_t topline = 0;
    std::int32_t botline = 0;
    std::int32_t lefline = 0;
    std::int32_t rigline = 0;
    std::int32_t level = 0;

    Figure mas = {};    // where each draw arrives
    Figure fig = {};    // the current figure, dragged by the player
    Figure fig2 = {};   // the next figure, shown in the preview
    Board poligon = {}; // the board: 1 occupied, 0 free
};

} // namespace tessarin
