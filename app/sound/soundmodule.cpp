// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module: the cue player behind the window's CueOutput, a Qt plugin
// the program loads at the first cue (see app/lateparts.h).
#include "app/moduleinterfaces.h"
#include "app/sound/soundplayer.h"

#include <QObject>

namespace tessarin {

namespace {

class PlayerOutput final : public CueOutput
{
public:
    void play(Cue cue) override { m_player.play(cue); }
    void finish(int limitMs) override { m_player.finish(limitMs); }
    bool settled() const override { return m_player.settled(); }

private:
    SoundPlayer m_player;
};

} // namespace

class SoundPlugin : public QObject, public SoundModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TESSARIN_SOUND_MODULE_IID)
    Q_INTERFACES(tessarin::SoundModule)

public:
    std::unique_ptr<CueOutput> makeCueOutput() override { return std::make_unique<PlayerOutput>(); }
};

} // namespace tessarin

#include "soundmodule.moc"
