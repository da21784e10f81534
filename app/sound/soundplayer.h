// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cueoutput.h"
#include "game/gameview.h"

#include <QObject>

#include <array>

class QSoundEffect;
class QTimer;

namespace tessarin {

// Plays the seven cues from the mms/ folder of the working directory. Every
// effect is loaded once, at construction. play() returns at once; a new cue
// stops the one still playing. A missing or unplayable file plays a built-in
// default sound instead; no sound output at all means silence.
class SoundPlayer : public QObject
{
    Q_OBJECT
public:
    // Starts loading the seven files (resolved against the working directory
    // now) and the default sound; loading finishes in the background.
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    // Stops whatever cue is playing and starts this one, or the default sound
    // when its file is missing or cannot be decoded. A cue raised while its file
    // is still loading starts when the load ends. Never blocks, never throws.
    void play(Cue cue);

    // Where a cue's sound comes from, as far as loading has got.
    enum class Source
    {
        Loading, // the file is still being read
        File,    // the cue's own file is loaded
        Default  // the file is missing or unplayable: the default sound stands in
    };
    Source source(Cue cue) const;

    // True once the default sound is loaded.
    bool defaultReady() const;
    // True once every file has loaded, failed or been given up (loaded() has
    // gone out).
    bool settled() const { return m_loadedSent; }

    // True while a sound started by play() is playing (the cue's own or the
    // default sound). Stays false where there is no sound output.
    bool isPlaying() const;

    // Waits, running the event loop, until the cue still playing has been
    // played out, at most `limit` milliseconds; returns at once when none is.
    // For the end of the program: its last cue is heard, not cut off.
    void finish(int limit = CueOutput::finishLimitMs);

    // The default sound, from the program's resources.
    static const char *const defaultSound;

signals:
    // Emitted once every cue has left Source::Loading and the default sound has
    // finished loading, successfully or not; a file still loading after a few
    // seconds is given up (Source::Default).
    void loaded();

private:
    void effectStatusChanged(int index);
    void checkLoaded();
    void giveUpLoading();
    void start(QSoundEffect *effect);

    static constexpr int cueCount = 7;
    std::array<QSoundEffect *, cueCount> m_effects = {}; // null: missing, empty or stuck
    QSoundEffect *m_default = nullptr;
    QSoundEffect *m_current = nullptr; // the effect play() started last
    QTimer *m_giveUp = nullptr;        // runs only while some file is still loading
    bool m_loadStuck = false;          // some file never finished loading
    bool m_constructed = false;
    bool m_loadedSent = false;
};

} // namespace tessarin
