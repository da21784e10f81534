// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gamestate.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QImage>

namespace tessarin {

class ImageControl;
struct FormControls;

// Paints the game into the window's pictures: the board (Image1), the current
// figure (Image2) in step-pixel cells and the preview of the next figure
// (Image6) in 10-pixel cells. Each figure picture is painted over the
// background bitmap mms/fon.bmp, read anew at every painting; a bitmap that is
// missing, unreadable or cut short throws Error with the text the player sees.
// It reads the game state and writes only pictures.
class BoardPainter
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::BoardPainter)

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

    // The background bitmap, as RGB32, read from the file now; throws Error
    // when it cannot be read or is not a complete bitmap. The file's bytes
    // are compared with those decoded last time, and an unchanged file is not
    // decoded again (the figure and the preview are painted one after the
    // other on the same bitmap).
    QImage loadBackground();
    // Whether a BMP file holds all the pixel data its headers promise. Qt's
    // reader fills a file cut short with a plain colour instead of failing,
    // so a bitmap that ends early is caught here. Headers it cannot judge are
    // left to the reader (true).
    static bool bitmapComplete(const QByteArray &data);

private:
    void paintFigure(ImageControl *image, const Figure &grid, int cell, const QColor &fill);

    const FormControls &m_ui;
    const GameState &m_s;
    QByteArray m_backgroundBytes; // the file as last decoded
    QImage m_background;          // and what it decoded to
};

} // namespace tessarin
