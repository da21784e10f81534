// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tessarin {

// How much the board says after a placement or a refresh: full sentences
// with the new figures (the default), or brief ones that give the change
// first in a few words ("Placed, 1 point, 7. New record."), the figures left
// to the F key.
//
// A player's preference, not a part of the game: kept in an options file of
// its own in the user's configuration folder
// (~/.config/tessarin/options.ini, under $XDG_CONFIG_HOME when that is set),
// read at the first use and written at each change. A file that cannot be
// read or holds anything else means full; one that cannot be written keeps
// the choice for this run.
class SpeechOptions
{
public:
    enum class Detail
    {
        Brief,
        Full
    };

    static Detail detail();
    static void setDetail(Detail detail);
    // Where the choice is kept.
    static QString path();
    // Forgets what was read, so that the next detail() reads the file again.
    static void reload();
};

} // namespace tessarin
