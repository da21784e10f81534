#pragma once

#include "game/gameview.h"

#include <QObject>

namespace tessarin {

// Plays the seven cues from the mms/ folder of the working directory. Every
// effect is loaded once, at construction. play() returns at once; a new cue
// stops the one still playing. A missing or unplayable file plays a built-in
// default sound instead; no sound output at all means silence.
class SoundPlayer : public QObject
{
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    void play(Cue cue);
};

} // namespace tessarin
