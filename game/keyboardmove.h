// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"

namespace tessarin {

// Where an arrow key puts the figure image now at `current`: one band pitch
// (step + 1 pixels) down (`down` = 1), up (-1), right (`right` = 1) or left (-1).
//
// Keyboard positions lie on a grid per axis: the multiples of step + 1 within
// the drag bounds, and the low bound itself (Left 8, or Top and Left of a
// figure with an empty first row or column, which overhangs the board by one
// cell). At such positions every test point of the drop lies inside a band
// (25 to 35 pixels from its start), never on an edge. The axis that does not
// move is first snapped to its nearest grid position; so is the moving one,
// before it steps. A step that leaves the bounds is refused on that axis, as
// a mouse move is; going up or left, a step below the low bound stops at it.
//
// The move is made by Game::dragTarget with a grab point shifted by the
// distance, so the bounds are exactly those of a mouse move.
Point keyboardTarget(const Game &game, Point current, int down, int right);

} // namespace tessarin
