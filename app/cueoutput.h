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
};

} // namespace tessarin
