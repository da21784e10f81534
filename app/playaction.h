// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tessarin {

// What a player can ask of the game, whichever hand asks: the mouse, the
// keys, the screen reader, a gamepad or a finger. Every input turns its own
// events into these and hands them to one sink; only that sink calls the
// rules for play.
enum class PlayAction
{
    MoveUp,       // the figure one cell up on the board
    MoveDown,     // one cell down
    MoveLeft,     // one cell left
    MoveRight,    // one cell right
    Drop,         // drop the figure where it stands
    Cancel,       // send the figure back to the tray
    Refresh,      // the refresh picture: 5 points for the next figure
    Hint,         // the bot's advice
    ReadBoard,    // say the board row by row
    ReadStatus,   // say score, record and level
    ReadFigures,  // say the figure in hand and the next one
    ToggleDetail, // brief or full speech
    OpenHelp,     // the information picture
    NewGame       // NEW: the name panel
};

// What a player can ask of an open panel (loss, name or help).
enum class PanelAction
{
    FocusNext,
    FocusPrevious,
    Press, // the control that has the focus
    Close  // the panel's close control, where it has one
};

} // namespace tessarin
