// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tessarin {

// The seven sound cues, in the order of the cue table. Which file each plays
// is the sound's business (cue_file, data/datafiles.h).
enum class Cue
{
    Placement,
    SingleLine,
    MultiLine,
    LevelUp,
    LevelDown,
    Refresh,
    Loss
};

// Everything a rule paints, moves or sounds goes through this interface,
// called at the moment and in the order the rule does it (what the rule
// decided goes to its result's listeners, game/playresult.h). The window
// implements it; tests record it. Any call may throw (a bitmap that cannot be read): the
// rule then stops at that point with the state changed so far, as an event
// handler does.
class GameView
{
public:
    virtual ~GameView() = default;

    virtual void showScore(std::int32_t score) = 0;   // Label5
    virtual void showRecord(std::int32_t record) = 0; // Label7
    virtual void showLevel(std::int32_t level) = 0;   // Label9

    virtual void draw_poligon() = 0; // paint the whole board from poligon
    virtual void draw_fig() = 0;     // paint fig into the figure image
    virtual void malpredfig() = 0;   // paint fig2 into the preview

    // Raised for every cue; the view decides whether sound is on at this moment.
    virtual void playCue(Cue cue) = 0;

    // The figure image is moved one coordinate at a time (Top first, then Left).
    virtual void setFigureTop(std::int32_t top) = 0;
    virtual void setFigureLeft(std::int32_t left) = 0;

    // The loss panel: laid over the whole window (see lossLayout in app/), or sent to
    // its resting place, Left 1000, visibility unchanged.
    virtual void showLossPanel() = 0;
    virtual void restLossPanel() = 0;
    virtual void setNewGameEnabled(bool enabled) = 0; // Button1
};

} // namespace tessarin
