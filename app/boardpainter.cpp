// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/boardpainter.h"

#include "app/designpalette.h"
#include "app/formcontrols.h"
#include "app/imagecontrol.h"

#include <QImage>
#include <QPainter>

namespace tessarin {

namespace {

const QColor clGray(128, 128, 128);
const QColor clCream(255, 251, 240);
const QColor clAqua(0, 255, 255);

// A cell rectangle covering pixels x..x+size-1 and y..y+size-1: a 1-pixel black
// outline on its outermost pixels, the inside in the fill colour. Drawn as two
// plain fills, the same pixels as a rectangle with a 1-pixel pen and a brush
// at a fraction of the cost (the board's hundred cells are a part of every
// start).
void drawCell(QPainter &painter, int x, int y, int size, const QColor &fill)
{
    painter.fillRect(x, y, size, size, Qt::black);
    if (size > 2)
        painter.fillRect(x + 1, y + 1, size - 2, size - 2, fill);
}

} // namespace

void BoardPainter::draw_poligon()
{
    ImageControl *board = m_ui.Image1;
    if (board->picture().isNull()) {
        QImage white(board->size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        board->setPicture(white);
    }
    const BoardGeometry g{m_s.step};
    {
        QPainter painter(&board->canvas());
        for (int a = 1; a <= BoardGeometry::rows; ++a)
            for (int b = 1; b <= BoardGeometry::columns; ++b) {
                const Point corner = g.cellCorner(a, b);
                drawCell(painter, corner.left, corner.top, g.step,
                         m_s.poligon[a][b] == 0 ? clGray : clCream);
            }
    }
    board->pictureChanged();
}

void BoardPainter::paintFigure(ImageControl *image, const Figure &grid, int cell,
                               const QColor &fill)
{
    image->clearPicture();
    QImage picture = m_background.read();
    const BoardGeometry g{cell};
    {
        QPainter painter(&picture);
        for (int a = 1; a <= BoardGeometry::figureCells; ++a)
            for (int b = 1; b <= BoardGeometry::figureCells; ++b)
                if (grid[a][b] == 1) {
                    const Point corner = g.cellCorner(a, b);
                    drawCell(painter, corner.left, corner.top, cell, fill);
                }
    }
    image->setPicture(picture);
}

void BoardPainter::draw_fig()
{
    paintFigure(m_ui.Image2, m_s.fig, m_s.step, clAqua);
}

void BoardPainter::malpredfig()
{
    paintFigure(m_ui.Image6, m_s.fig2, BoardGeometry::previewStep, clRed);
}

} // namespace tessarin
