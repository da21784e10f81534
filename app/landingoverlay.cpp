// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/landingoverlay.h"

#include <QPainter>

#include <algorithm>

namespace tessarin {

namespace {

// Keeps the last drop preview with the board geometry and paints it as a translucent layer. A new
// preview goes through setPreview, which compares it with the stored one and schedules a repaint
// only on a difference; paintEvent later draws from the stored copies alone. The painting order
// matters, since each step covers the one before: full lines first, then the landing cells, then
// the points label, whose place comes from the cells' bounding box.
bool samePreview(const DropPreview &a, const DropPreview &b)
{
    return a.placement.fits == b.placement.fits && a.placement.colpos == b.placement.colpos &&
           a.placement.apos == b.placement.apos && a.placement.bpos == b.placement.bpos &&
           a.lines.count_gorizontal == b.lines.count_gorizontal &&
           a.lines.count_vertikal == b.lines.count_vertikal &&
           a.lines.gorizontal == b.lines.gorizontal && a.lines.vertikal == b.lines.vertikal &&
           a.points == b.points;
}

// Board rows and columns outside the board (a board from a file cannot make
// them, but the lists are read from a wider array) are not drawn.
bool onBoard(int line, int count)
{
    return line >= 1 && line <= count;
}

} // namespace

LandingOverlay::LandingOverlay(const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt then erases nothing behind the layer, so the board stays visible wherever paintEvent
    // draws nothing.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

QColor LandingOverlay::cellFill()
{
    return QColor(0, 170, 0, 120);
}

QColor LandingOverlay::cellOutline()
{
    return QColor(0, 110, 0);
}

QColor LandingOverlay::lineFill()
{
    return QColor(255, 190, 0, 110);
}

void LandingOverlay::setPreview(const DropPreview &preview, const BoardGeometry &geometry)
{
    // Until the first call there is nothing to compare with, so m_valid makes that call go through
    // whatever it holds. Of the geometry only the step is compared.
    if (m_valid && geometry.step == m_board.step && samePreview(preview, m_preview))
        return;
    m_preview = preview;
    m_board = geometry;
    m_valid = true;
    // A refused drop comes here too: its repaint draws nothing, which clears the preview shown
    // before.
    update();
}

QString LandingOverlay::pointsText() const
{
    if (!m_valid || !m_preview.placement.fits)
        return {};
    return QStringLiteral("+%1").arg(m_preview.points);
}

void LandingOverlay::paintEvent(QPaintEvent *)
{
    if (!m_valid || !m_preview.placement.fits)
        return;
    const BoardGeometry &g = m_board;
    const int step = g.step;
    constexpr int rows = BoardGeometry::rows;
    constexpr int columns = BoardGeometry::columns;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(Qt::NoPen);
    painter.setBrush(lineFill());
    const FullLines &lines = m_preview.lines;
    // The lists count from 1, with index 0 unused. The second bound stops the reading at the
    // board's size even if the count is larger.
    for (int i = 1; i <= lines.count_gorizontal && i <= rows; ++i) {
        const int r = lines.gorizontal[static_cast<std::size_t>(i)];
        if (onBoard(r, rows))
            painter.drawRect(0, g.cellCorner(r, 1).top, g.boardWidth(), step);
    }
    for (int i = 1; i <= lines.count_vertikal && i <= columns; ++i) {
        const int c = lines.vertikal[static_cast<std::size_t>(i)];
        if (onBoard(c, columns))
            painter.drawRect(g.cellCorner(1, c).left, 0, step, g.boardHeight());
    }

    // A 3-pixel outline inside each cell, so that it shows round the figure
    // image, which lies above this layer and is seldom exactly over the cell.
    const PlacementTest &t = m_preview.placement;
    // Starts null, so the first union gives the first cell itself and later ones grow the bounding
    // box.
    QRect cells;
    for (int i = 1; i <= t.colpos; ++i) {
        const int r = t.apos[static_cast<std::size_t>(i)];
        const int c = t.bpos[static_cast<std::size_t>(i)];
        const Point corner = g.cellCorner(r, c);
        const QRect cell(corner.left, corner.top, step, step);
        cells |= cell;
        // The previous pass left the outline pen set; without this the fill would get an outline
        // too.
        painter.setPen(Qt::NoPen);
        painter.setBrush(cellFill());
        painter.drawRect(cell);
        QPen outline(cellOutline());
        outline.setWidth(3);
        outline.setJoinStyle(Qt::MiterJoin);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        // The pen straddles the rectangle's edge. With a step of 30 and the corner at 0, the edges
        // run at 1 and 28, so three pixels cover 0 to 2 and 27 to 29, just inside the cell.
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }

    // The points, in a small box outside the cells: above them, or below
    // when they start on the first row.
    if (t.colpos == 0)
        cells = QRect(0, 0, step, step);
    QFont small = font();
    small.setPixelSize(12);
    small.setBold(true);
    painter.setFont(small);
    const QString text = pointsText();
    const QSize box = painter.fontMetrics().size(Qt::TextSingleLine, text) + QSize(8, 4);
    const int left = std::clamp(cells.center().x() - box.width() / 2, 0, width() - box.width());
    // Leaves four free pixels between box and cells, above or below. With a box 18 high, cells
    // starting at 30 put it at 8; cells starting at 0 give -22, so it goes below.
    int top = cells.top() - box.height() - 4;
    if (top < 0)
        top = cells.bottom() + 5;
    const QRect label(QPoint(left, top), box);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRoundedRect(label, 4, 4);
    painter.setPen(cellOutline());
    painter.drawText(label, Qt::AlignCenter, text);
}

} // namespace tessarin
