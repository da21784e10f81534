// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gamepad/padwatch.h"

#include "app/gamepad/padnodes.h"
#include "app/gamepad/sdlapi.h"

#include <QPointer>
#include <QSocketNotifier>

#include <SDL.h>
#include <libudev.h>

#include <unistd.h>

#include <span>

namespace tessarin {

namespace {

// Turns what SDL reports of the connected pads into presses for one callback, and keeps SDL
// running only while a pad is open. start() listens to udev and looks for pads already there;
// either way leads to wake(), which starts SDL and the poll timer. Each poll() drains SDL's queue
// through handle(), which collects button presses and updates each pad's held directions, and
// directions() then turns those into first presses and repeats. Once the last pad is gone stop()
// shuts SDL down, while the udev notifier stays to wake it again.
constexpr unsigned bit(PadButton direction)
{
    // Up, Down, Left and Right come first in PadButton, so their bits are 1, 2, 4 and 8.
    return 1U << unsigned(direction);
}

// The position here is also the index into m_nextRepeat.
constexpr PadButton directionsInOrder[] = {PadButton::Up, PadButton::Down, PadButton::Left,
                                           PadButton::Right};

// The game's buttons by SDL's names; false for the rest, which are not the game's.
bool gameButton(Uint8 sdl, PadButton *button)
{
    switch (sdl) {
    case SDL_CONTROLLER_BUTTON_A:
        *button = PadButton::A;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        *button = PadButton::B;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        *button = PadButton::X;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        *button = PadButton::Y;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        *button = PadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        *button = PadButton::Back;
        return true;
    default:
        return false;
    }
}

// The 0 for other buttons lets handle() use the result as its test for a D-pad button.
unsigned dpadBit(Uint8 sdl)
{
    switch (sdl) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return bit(PadButton::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return bit(PadButton::Down);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return bit(PadButton::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return bit(PadButton::Right);
    default:
        return 0;
    }
}

// One axis of the stick: `low` held while it is pushed past pressAt one way,
// `high` the other way; let go only once it is back under releaseAt.
unsigned stickAxis(unsigned held, int value, unsigned low, unsigned high)
{
    // Between the two thresholds a held bit stays and a clear one stays clear, so a stick
    // trembling near pressAt makes no string of presses.
    const auto follow = [&](unsigned b, bool pushed, bool past) {
        if (pushed)
            held |= b;
        else if (!past)
            held &= ~b;
    };
    // Both ends are followed for every value: a jump from -32768 to 32767 in one event lets go of
    // `low` and holds `high`.
    follow(low, value <= -PadWatch::pressAt, (held & low) && value <= -PadWatch::releaseAt);
    follow(high, value >= PadWatch::pressAt, (held & high) && value >= PadWatch::releaseAt);
    return held;
}

} // namespace

PadWatch::PadWatch(PadPress press, QObject *parent) : QObject(parent), m_press(std::move(press))
{
    m_timer.setInterval(pollMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PadWatch::poll);
    m_clock.start();
}

PadWatch::~PadWatch()
{
    stop();
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

void PadWatch::start(const QString &sysRoot, const QString &devRoot)
{
    m_sysRoot = sysRoot;
    // udev's own events come once its rules have run, with the device node
    // ready for the user; where no udev daemon runs (a container), the
    // kernel's.
    m_udev = udev_new();
    if (m_udev) {
        const char *source = ::access("/run/udev/control", F_OK) == 0 ? "udev" : "kernel";
        m_monitor = udev_monitor_new_from_netlink(m_udev, source);
    }
    // The filter goes in before receiving starts. If a step fails there is no notifier, and only
    // the pads found below can start SDL.
    if (m_monitor &&
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "input", nullptr) >= 0 &&
        udev_monitor_enable_receiving(m_monitor) >= 0) {
        m_notifier =
            new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &PadWatch::readMonitor);
    }
    // Looked for after the monitor is listening, so a pad plugged in meanwhile is not missed; if
    // both see it, the second wake() returns at once.
    if (!PadNodes::present(sysRoot, devRoot).isEmpty())
        wake();
}

void PadWatch::readMonitor()
{
    bool arrived = false;
    // One pad can bring several devices, so the queue is emptied first and wake() called once.
    // Each device received is ours to release.
    while (udev_device *device = udev_monitor_receive_device(m_monitor)) {
        const char *action = udev_device_get_action(device);
        const char *name = udev_device_get_sysname(device);
        if (action && name && qstrcmp(action, "add") == 0 && qstrncmp(name, "event", 5) == 0 &&
            PadNodes::isPad(m_sysRoot, QString::fromLatin1(name)))
            arrived = true;
        udev_device_unref(device);
    }
    if (arrived)
        wake();
}

void PadWatch::wake()
{
    // Running, SDL sees new pads itself.
    if (m_sdl)
        return;
    const Sdl *f = sdl();
    if (!f)
        return;
    // The program's signals are its own (SignalWatch).
    f->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (f->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    // Set before the pads are opened, since stop() would otherwise skip the shutdown when none
    // opens.
    m_sdl = true;
    for (int i = 0; i < f->NumJoysticks(); ++i)
        open(i);
    if (m_pads.empty()) {
        stop();
        return;
    }
    m_timer.start();
}

void PadWatch::open(int deviceIndex)
{
    const SDL_JoystickID id = sdl()->JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also queues an added event for each pad found at its start, which wake() has opened
    // already. A second open would raise SDL's reference count, and the single close would then
    // not free the pad.
    if (id < 0 || m_pads.count(id) || !sdl()->IsGameController(deviceIndex))
        return;
    if (SDL_GameController *controller = sdl()->GameControllerOpen(deviceIndex))
        m_pads[id] = Pad{controller};
}

void PadWatch::stop()
{
    m_timer.stop();
    if (!m_sdl)
        return;
    for (auto &[id, pad] : m_pads)
        sdl()->GameControllerClose(pad.controller);
    m_pads.clear();
    // A direction held as the last pad went must count as a new press next time.
    m_held = 0;
    sdl()->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_sdl = false;
}

void PadWatch::poll()
{
    if (m_polling)
        return;
    m_polling = true;
    std::vector<std::pair<PadButton, bool>> presses;
    sdl()->PumpEvents();
    SDL_Event events[32];
    int count = 0;
    // Taken in batches: 70 waiting events come as 32, 32 and 6, then 0 ends the loop, as an error
    // (-1) does.
    while ((count = sdl()->PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        for (const SDL_Event &e : std::span(events, std::size_t(count)))
            handle(e, presses);
    directions(presses);
    if (m_pads.empty())
        stop();
    // Cleared before the presses go out, so that polling goes on if a press runs an event loop of
    // its own.
    m_polling = false;
    // A press may end the watch (with its window): the rest are dropped.
    const QPointer<PadWatch> alive(this);
    // A copy, because the member would be destroyed in mid-call if the press deletes this watch.
    const PadPress press = m_press;
    for (const auto &[button, repeat] : presses) {
        if (!alive)
            return;
        press(button, repeat);
    }
}

void PadWatch::handle(const SDL_Event &e, std::vector<std::pair<PadButton, bool>> &presses)
{
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // Here `which` is a device index; in the other events it is the instance id that keys
        // m_pads.
        open(e.cdevice.which);
        return;
    }
    if (e.type != SDL_CONTROLLERDEVICEREMOVED && e.type != SDL_CONTROLLERBUTTONDOWN &&
        e.type != SDL_CONTROLLERBUTTONUP && e.type != SDL_CONTROLLERAXISMOTION)
        return;
    // Every controller event names its pad (which) in the same place.
    const auto found = m_pads.find(e.cdevice.which);
    if (found == m_pads.end())
        return;
    Pad &pad = found->second;
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        sdl()->GameControllerClose(pad.controller);
        // Its held bits go with it, so the next directions() lets go of them.
        m_pads.erase(found);
    } else if (e.type == SDL_CONTROLLERAXISMOTION) {
        // SDL's axes grow rightwards and downwards, so Left and Up are the low ends.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            pad.stick =
                stickAxis(pad.stick, e.caxis.value, bit(PadButton::Left), bit(PadButton::Right));
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            pad.stick =
                stickAxis(pad.stick, e.caxis.value, bit(PadButton::Up), bit(PadButton::Down));
    } else if (const unsigned d = dpadBit(e.cbutton.button)) {
        pad.dpad = e.type == SDL_CONTROLLERBUTTONDOWN ? pad.dpad | d : pad.dpad & ~d;
    } else if (PadButton button{};
               e.type == SDL_CONTROLLERBUTTONDOWN && gameButton(e.cbutton.button, &button)) {
        presses.emplace_back(button, false);
    }
}

void PadWatch::directions(std::vector<std::pair<PadButton, bool>> &presses)
{
    unsigned held = 0;
    // Pads, sticks and D-pads are merged: a direction held on two of them is one press, and lasts
    // until both let go.
    for (const auto &[id, pad] : m_pads)
        held |= pad.dpad | pad.stick;
    const qint64 now = m_clock.elapsed();
    for (std::size_t i = 0; i < std::size(directionsInOrder); ++i) {
        const unsigned b = bit(directionsInOrder[i]);
        if (!(held & b))
            continue;
        // With Up held before (1) and Up and Right now (9), Right is pressed at once while Up
        // waits for its repeat time.
        if (!(m_held & b)) {
            presses.emplace_back(directionsInOrder[i], false);
            m_nextRepeat[i] = now + repeatDelayMs;
        } else if (now >= m_nextRepeat[i]) {
            presses.emplace_back(directionsInOrder[i], true);
            // Counted from now, not from the time that was due, so a late poll gives one repeat
            // and no burst.
            m_nextRepeat[i] = now + repeatIntervalMs;
        }
    }
    m_held = held;
}

} // namespace tessarin
