// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tessarin {

// Positions of the loss panel and its two controls when a game is lost. The
// label and button positions are relative to the panel.
struct LossLayout
{
    int panelLeft = 0, panelTop = 0, panelWidth = 0, panelHeight = 0;
    int labelTop = 0, labelLeft = 0;
    int buttonTop = 0, buttonLeft = 0;
};

// The panel covers the window's outer size (frame included) outerWidth x
// outerHeight; the label and the button are centred across it, the label 50
// pixels above the middle and the button 30 pixels below the label. Halves
// truncate. The button's height places nothing.
LossLayout lossLayout(int outerWidth, int outerHeight, int labelWidth, int labelHeight,
                      int buttonWidth, int buttonHeight);

} // namespace tessarin
