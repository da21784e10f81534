// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gameview.h"

namespace tessarin {

// Where the window's sound cues go. The sound module's player stands behind
// it, so that the program itself does not link Qt Multimedia.
class CueOutput
{
public:
    virtual ~CueOutput() = default;
    // Starts cue at once (or once its sound has loaded); never blocks.
    virtual void play(Cue cue) = 0;
    // Waits, running the event loop, until the cue still playing has been
    // heard to its end, at most limitMs; returns at once when none plays.
    virtual void finish(int limitMs) = 0;
    // The longest wait worth making at the end: the longest of the seven
    // cues, with a margin for the sound server's buffering.
    static constexpr int finishLimitMs = 2000;
    // True once every sound file has loaded, failed or been given up.
    virtual bool settled() const = 0;
};

} // namespace tessarin
