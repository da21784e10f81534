// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"

#include <optional>

namespace tessarin {

struct FormControls;

// The figure image (Image2) in the player's hand: where it stands, whether
// the keys (or the pad, or a hint) have taken it off the tray, where the last
// hint put it, and the landing overlay that shows what a drop there would do.
// It moves the image only; the rules are the action layer's (PlayActions).
class FigureInput
{
public:
    FigureInput(const FormControls &ui, const Game &game) : m_ui(ui), m_game(game) {}

    // Where the figure image stands now.
    Point at() const;
    // Moves the image, Top first, then Left, each only when it changes.
    void moveTo(Point to);

    // A drag by the keys (or a hint) is in progress; the mouse drag is tik.
    bool keyboardDrag() const { return m_keyDrag; }
    void setKeyboardDrag(bool on) { m_keyDrag = on; }
    // Ends a keyboard drag with the image in the tray.
    void backToTray();

    // A hint put the image at `at`; any other move forgets it.
    void setHint(std::optional<Point> at) { m_hintAt = at; }
    // Where the last hint put the figure image, while it is still there in a
    // keyboard drag.
    std::optional<Point> hintShown() const;

    // Shows, updates or hides the landing overlay for the image where it
    // stands: while a drag is in progress with "Show landing" ticked, or at a
    // hint's place whatever the box says.
    void updateLanding();

private:
    const FormControls &m_ui;
    const Game &m_game;
    bool m_keyDrag = false;
    std::optional<Point> m_hintAt;
};

} // namespace tessarin
