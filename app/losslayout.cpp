// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/losslayout.h"

namespace tessarin {

// Works from the given sizes alone and touches no widget; the label's top is set before the
// button's, which builds on it.
LossLayout lossLayout(int outerWidth, int outerHeight, int labelWidth, int labelHeight,
                      int buttonWidth, int buttonHeight)
{
    (void)buttonHeight; // the button's height places nothing
    LossLayout l;
    l.panelLeft = 0;
    l.panelTop = 0;
    l.panelWidth = outerWidth;
    l.panelHeight = outerHeight;
    // A height of 600 and a 40-pixel label give 300 - 40 - 50 = 210; a short window can make this
    // negative.
    l.labelTop = outerHeight / 2 - labelHeight - 50;
    l.labelLeft = outerWidth / 2 - labelWidth / 2;
    l.buttonTop = l.labelTop + labelHeight + 30;
    l.buttonLeft = outerWidth / 2 - buttonWidth / 2;
    return l;
}

} // namespace tessarin
