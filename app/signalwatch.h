// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <thread>

namespace tessarin {

// The end signals (SIGTERM, SIGINT, SIGHUP) are answered even when the event
// loop is stuck. SessionEnd answers them from the loop: it saves and ends the
// loop. This watch sees each signal too, from a thread of its own, and asks
// the loop for a sign of life. When none comes within `grace`, or a second
// signal comes first, the loop is taken for stuck: the watch saves the game
// itself and ends the process at once, 0 when saved and 1 when not. A player
// who asks a hung game to end gets the game in play kept, not lost to kill -9.
//
// The save runs on the watch's thread while the stuck loop does nothing with
// the game: it reads the game as the loop left it. Made after SessionEnd (its
// handler calls the one it finds) and destroyed before it.
class SignalWatch
{
public:
    // Stores the game; false with the reason in *why.
    using Save = std::function<bool(QString *why)>;

    // Takes the signals from now on; the watching starts with start().
    explicit SignalWatch(Save save, std::chrono::milliseconds grace = std::chrono::seconds(5));
    ~SignalWatch();
    // Starts the watch's thread (once). A signal that came before is kept in
    // the pipe and watched from then on; SessionEnd has answered it anyway
    // if the loop runs. The game starts it after its first frame, which
    // needs no thread of ours.
    void start();
    SignalWatch(const SignalWatch &) = delete;
    SignalWatch &operator=(const SignalWatch &) = delete;

private:
    void watch();
    enum class Loop
    {
        Answers,
        Stuck,
        Ended
    };
    // Whether the event loop answers a ping within `wait`: Stuck at once
    // when another signal comes first, Ended when the watch is being
    // destroyed.
    Loop loopAnswers(std::chrono::milliseconds wait);

    Save m_save;
    std::chrono::milliseconds m_grace;
    int m_pipe[2] = {-1, -1}; // signals to the thread; a 0 byte stops it
    std::thread m_thread;
};

} // namespace tessarin
