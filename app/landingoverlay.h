// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"

#include <QWidget>

namespace tessarin {

// A see-through layer over the board image that shows what dropping the
// figure would do: the board cells it would take, the rows and columns that
// would vanish and the points, as a small "+n". A refused drop shows nothing.
//
// The layer lies exactly over the board image, and cell [r, c] is drawn where
// the board paints it: ((c - 1)·step, (r - 1)·step) from the layer's corner.
// It takes no mouse events and paints nothing into the board picture.
class LandingOverlay : public QWidget
{
    Q_OBJECT
public:
    LandingOverlay(const QString &objectName, QWidget *parent);

    // The colours: landing cells filled and outlined, vanishing lines filled.
    static QColor cellFill();
    static QColor cellOutline();
    static QColor lineFill();

    // Shows `preview` on the board `geometry` lays out, repainting when it
    // differs from what is shown.
    void setPreview(const DropPreview &preview, const BoardGeometry &geometry);
    const DropPreview &preview() const { return m_preview; }

    // The text painted beside the landing cells ("+n"), or empty for a refused drop.
    QString pointsText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DropPreview m_preview;
    BoardGeometry m_board;
    bool m_valid = false;
};

} // namespace tessarin
