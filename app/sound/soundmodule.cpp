// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module: the cue player behind the window's CueOutput, loaded by
// the program at the first cue (see app/lateparts.h).
#include "app/cueoutput.h"
#include "app/sound/soundplayer.h"

#include <QtGlobal>

namespace {

class PlayerOutput final : public tessarin::CueOutput
{
public:
    void play(tessarin::Cue cue) override { m_player.play(cue); }
    void finish(int limitMs) override { m_player.finish(limitMs); }
    bool settled() const override { return m_player.settled(); }

private:
    tessarin::SoundPlayer m_player;
};

} // namespace

extern "C" Q_DECL_EXPORT tessarin::CueOutput *tessarin_make_cue_output()
{
    return new PlayerOutput;
}
