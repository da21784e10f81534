// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace tessarin {

// What a pad does that the game listens to, whatever pad it is: SDL's game
// controller database names the buttons of the common pads by their place on
// a standard pad, so A is the lower face button on every one of them.
enum class PadButton
{
    Up, // the D-pad, or the left stick pushed past its threshold
    Down,
    Left,
    Right,
    A,
    B,
    X,
    Y,
    Start,
    Back // Back, Select, Share or View, by the pad's own name
};

// One press: a button going down, or a direction held long enough to repeat
// (`repeat`), as a held arrow key does.
using PadPress = std::function<void(PadButton button, bool repeat)>;

} // namespace tessarin
