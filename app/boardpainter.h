// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pictures/backgroundfile.h"
#include "game/gamestate.h"

#include <QColor>

namespace tessarin {

class ImageControl;
struct FormControls;

// Paints the game into the window's pictures: the board (Image1), the current
// figure (Image2) in step-pixel cells and the preview of the next figure
// (Image6) in 10-pixel cells. Each figure picture is painted over the
// background bitmap, which the BackgroundFile reads anew for every painting
// (its Error, for a bitmap that cannot be read, goes on to the caller). It
// reads the game state and writes only pictures.
class BoardPainter
{
public:
    BoardPainter(const FormControls &ui, const GameState &s) : m_ui(ui), m_s(s) {}

    // The board's 10 x 10 cells: grey where empty, cream where taken. The
    // board picture is made white at the first painting and then only painted
    // over.
    void draw_poligon();
    // The current figure, aqua cells.
    void draw_fig();
    // The next figure, red cells.
    void malpredfig();

private:
    void paintFigure(ImageControl *image, const Figure &grid, int cell, const QColor &fill);

    const FormControls &m_ui;
    const GameState &m_s;
    BackgroundFile m_background;
};

} // namespace tessarin
