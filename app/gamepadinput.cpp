// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gamepadinput.h"

#include "app/lateparts.h"

#include <QTimer>
#include <QWidget>

namespace tessarin {

// Turns pad presses into calls on two sinks, one for play and one for panels. gameLoaded() sets a
// single timer, startWatching() then creates the watch with a callback into press(), and press()
// asks the stateless bind() what the button means at that moment. The window is borrowed and read
// at each press, so it must outlive the watch.
GamepadInput::GamepadInput(const QWidget *window, PlaySink play, PanelSink panel,
                           std::function<bool()> panelOpen)
    : m_window(window), m_play(std::move(play)), m_panel(std::move(panel)),
      m_panelOpen(std::move(panelOpen)),
      m_watcher([](PadPress press) { return LateParts::watchPads(std::move(press)); })
{
}

// m_watch is declared after the sinks, so it is destroyed before them and its callback never meets
// a dead sink.
GamepadInput::~GamepadInput() = default;

GamepadInput::Binding GamepadInput::bind(PadButton button, bool repeat, bool panelOpen)
{
    if (panelOpen) {
        // A held direction does not run round the panel's few controls.
        if (repeat)
            return {};
        switch (button) {
        case PadButton::Up:
        case PadButton::Left:
            return {std::nullopt, PanelAction::FocusPrevious};
        case PadButton::Down:
        case PadButton::Right:
            return {std::nullopt, PanelAction::FocusNext};
        case PadButton::A:
            return {std::nullopt, PanelAction::Press};
        case PadButton::B:
            return {std::nullopt, PanelAction::Close};
        default:
            return {};
        }
    }
    // Directions are answered before `repeat` is looked at: a repeated Left is MoveLeft again,
    // while a repeated A gives an empty binding.
    switch (button) {
    case PadButton::Up:
        return {PlayAction::MoveUp, std::nullopt};
    case PadButton::Down:
        return {PlayAction::MoveDown, std::nullopt};
    case PadButton::Left:
        return {PlayAction::MoveLeft, std::nullopt};
    case PadButton::Right:
        return {PlayAction::MoveRight, std::nullopt};
    default:
        break;
    }
    // Only the directions repeat; the watch never repeats the rest.
    if (repeat)
        return {};
    switch (button) {
    case PadButton::A:
        return {PlayAction::Drop, std::nullopt};
    case PadButton::B:
        return {PlayAction::Cancel, std::nullopt};
    case PadButton::X:
        return {PlayAction::Refresh, std::nullopt};
    case PadButton::Y:
        return {PlayAction::Hint, std::nullopt};
    case PadButton::Start:
        return {PlayAction::NewGame, std::nullopt};
    case PadButton::Back:
        return {PlayAction::OpenHelp, std::nullopt};
    default:
        return {};
    }
}

void GamepadInput::gameLoaded()
{
    // m_queued is never cleared, so later calls set no second timer.
    if (m_queued)
        return;
    m_queued = true;
    // With `this` as context, the timer is dropped if the object goes first.
    QTimer::singleShot(delayMs, this, [this] { startWatching(); });
}

void GamepadInput::startWatching()
{
    if (m_watch || !m_watcher)
        return;
    // If the watcher returns null, watching() stays false and nothing here tries again.
    m_watch = m_watcher([this](PadButton button, bool repeat) { press(button, repeat); });
}

void GamepadInput::press(PadButton button, bool repeat)
{
    if (!m_window->isActiveWindow())
        return;
    // The panel is asked about at each press, so one press may open it and the next already acts
    // on it.
    const Binding b = bind(button, repeat, m_panelOpen());
    if (b.play)
        m_play(*b.play, repeat);
    else if (b.panel)
        m_panel(*b.panel);
}

} // namespace tessarin
