// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/gamepad/padbutton.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <map>
#include <utility>
#include <vector>

class QSocketNotifier;
struct _SDL_GameController;
union SDL_Event;
struct udev;
struct udev_monitor;

namespace tessarin {

// The pads, through SDL's game controller API, at no cost while there is
// none: until a pad comes, SDL is not loaded and nothing polls. The watch
// listens to udev's monitor socket (through a QSocketNotifier, so the event
// loop sleeps) for an input device with pad buttons, and looks once at the
// start for those already there (PadNodes). Then SDL is started, every pad
// it knows as a game controller is opened, and SDL is asked every pollMs
// what they did; SDL itself sees further pads come and go. When the last pad
// goes, SDL is stopped and the timer with it.
//
// Presses: the D-pad and the left stick give the four directions (the stick
// once it is pushed past pressAt, back under releaseAt to let go), repeated
// while held as a held arrow key is: after repeatDelayMs, then every
// repeatIntervalMs. A direction held on two pads at once is one. A, B, X, Y,
// Start and Back give one press each as they go down. They are handed on
// only once the watch has read everything SDL had, so a press that opens a
// box or a panel cannot find it half way.
class PadWatch : public QObject
{
public:
    static constexpr int pollMs = 16; // a frame at 60 Hz: play needs no more
    static constexpr int repeatDelayMs = 400;
    static constexpr int repeatIntervalMs = 100;
    static constexpr int pressAt = 16000; // of SDL's 32767: half way
    static constexpr int releaseAt = 12000;

    explicit PadWatch(PadPress press, QObject *parent = nullptr);
    ~PadWatch() override;

    // Listens to udev for pads to come and looks once for those already
    // there. `sysRoot` and `devRoot` are where the input devices are looked
    // for (PadNodes::present).
    void start(const QString &sysRoot = QStringLiteral("/sys/class/input"),
               const QString &devRoot = QStringLiteral("/dev/input"));
    // A pad may have come: SDL is started (if it is not yet) and opens every
    // game controller it knows; with none, it is stopped again at once.
    void wake();

    // Whether SDL runs and is polled: at least one pad is open.
    bool polling() const { return m_timer.isActive(); }
    int padCount() const { return int(m_pads.size()); }
    // Whether udev is listened to.
    bool listening() const { return m_notifier != nullptr; }

private:
    struct Pad
    {
        _SDL_GameController *controller = nullptr;
        unsigned dpad = 0;  // direction bits (1 << PadButton)
        unsigned stick = 0; // the same, from the left stick
    };

    void readMonitor();
    void poll();
    void open(int deviceIndex);
    void stop();
    // One event of SDL's; what the game's buttons did goes to `presses`.
    void handle(const SDL_Event &e, std::vector<std::pair<PadButton, bool>> &presses);
    // The directions held now, against those held before: new ones are
    // pressed, old ones repeat when their time has come.
    void directions(std::vector<std::pair<PadButton, bool>> &presses);

    PadPress m_press;
    QString m_sysRoot;
    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_sdl = false;
    bool m_polling = false;    // within poll(): a press's nested loop must not poll again
    std::map<int, Pad> m_pads; // by SDL's instance id
    unsigned m_held = 0;
    std::array<qint64, 4> m_nextRepeat{};
};

} // namespace tessarin
