// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cueoutput.h"

#include <QObject>

#include <memory>

class QAbstractButton;

namespace tessarin {

// The window's one way to the speakers. The window raises cues; the outlet
// lets them through while "Sound effects" is ticked, starts the cue engine
// (the sound module's player) when it is first needed, and at the end lets
// the last cue play out once the window is gone.
//
// The engine, with Qt Multimedia's backend, its threads and the connection
// to the audio server, stays out of the start: it is made at the player's
// first request once the saved game is loaded (the action layer's
// playerActed: a press on the figure, a key, a click on a picture; well
// after the first complete frame, and before the first placement's cue), or
// at the first cue should one come sooner. A window left alone never loads
// it.
class SoundOutlet : public QObject
{
public:
    SoundOutlet() = default;
    ~SoundOutlet() override;

    // The "Sound effects" check box: cues pass while it is ticked.
    void setGate(const QAbstractButton *gate) { m_gate = gate; }

    // The saved game is loaded: the player's next request starts the engine,
    // or this does when the player asked for something already.
    void gameLoaded();
    // The player asked for something: the engine starts, once the request
    // has been handled and the game is loaded, if it has not yet.
    void playerActed();

    // Plays cue, when "Sound effects" is ticked. A cue raised while the
    // sound files are still loading plays once they are.
    void raise(Cue cue);

    // Whether the engine has been made (or its module tried).
    bool started() const { return m_started; }
    // Whether the engine has been made and has settled its files.
    bool settled() const { return m_engine && m_engine->settled(); }

    // The cue engine after its window: a cue raised just before the close
    // (a last placement, say) is heard to its end by finish().
    class Tail
    {
    public:
        Tail() = default;
        explicit Tail(std::unique_ptr<CueOutput> engine) : m_engine(std::move(engine)) {}
        // Waits, running the event loop, for the cue still playing (at most
        // the longest cue and a margin), then closes the engine.
        void finish();

    private:
        std::unique_ptr<CueOutput> m_engine;
    };
    // Hands the engine over to outlive the window (an empty tail when none
    // was made); the outlet plays nothing more.
    Tail detach();

private:
    CueOutput *engine();

    const QAbstractButton *m_gate = nullptr;
    std::unique_ptr<CueOutput> m_engine;
    bool m_started = false;
    bool m_armed = false;
    bool m_actedEarly = false; // a request came before the load
    bool m_detached = false;
};

} // namespace tessarin
