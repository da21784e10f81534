// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/gamepad/padbutton.h"
#include "app/playaction.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tessarin {

// The gamepad on the window's side: the pads' presses (from the gamepad
// module, app/gamepad/) as play and panel actions.
//
//   in play          D-pad, left stick   move the figure one cell (repeating
//                                        while held, as an arrow key does)
//                    A drop, B cancel, X refresh, Y hint,
//                    Start NEW (the name panel), Back or Select the help
//   a panel open     D-pad, left stick   up and left the control before,
//                                        down and right the one after
//                    A press the control that has the focus, B close
//
// The module is loaded a moment after the first frame, as the late controls
// are; until a pad comes it costs one socket that udev writes to, and SDL is
// not loaded. Presses while the window is not the active one are the
// desktop's, as keys are: ignored.
class GamepadInput : public QObject
{
public:
    using PlaySink = std::function<void(PlayAction action, bool autoRepeat)>;
    using PanelSink = std::function<void(PanelAction action)>;
    // What starts watching for pads (LateParts::watchPads by default).
    using Watcher = std::function<std::unique_ptr<QObject>(PadPress press)>;

    GamepadInput(const QWidget *window, PlaySink play, PanelSink panel,
                 std::function<bool()> panelOpen);
    ~GamepadInput() override;

    // What a press asks for, in play or with a panel open: one action of
    // either kind, or nothing.
    struct Binding
    {
        std::optional<PlayAction> play;
        std::optional<PanelAction> panel;
    };
    static Binding bind(PadButton button, bool repeat, bool panelOpen);

    // The saved game is on its way to the first frame: the pads are watched
    // from delayMs on.
    void gameLoaded();
    static constexpr int delayMs = 500;
    // One press, as the watch hands it on, to the play or to the open panel.
    void press(PadButton button, bool repeat);

    // Watches with `watcher` in place of the module (a test's own watch).
    void setWatcher(Watcher watcher) { m_watcher = std::move(watcher); }
    // Whether the pads are watched: the module is loaded and listening.
    bool watching() const { return m_watch != nullptr; }
    // The watch, once there is one.
    QObject *watch() const { return m_watch.get(); }

private:
    void startWatching();

    const QWidget *m_window;
    PlaySink m_play;
    PanelSink m_panel;
    std::function<bool()> m_panelOpen;
    Watcher m_watcher;
    std::unique_ptr<QObject> m_watch;
    bool m_queued = false;
};

} // namespace tessarin
