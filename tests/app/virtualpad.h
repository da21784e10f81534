// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL.h>

#include <QTest>

// A pad of SDL's own (a virtual joystick with SDL's standard game controller
// layout: button n is SDL_GameControllerButton n, axis n the axis n), held by
// the test. Its buttons and axes change when the pad's watch next asks SDL,
// as a real pad's do; each change waits until SDL has taken it in, so the
// watch has seen it.
class VirtualPad
{
public:
    VirtualPad()
    {
        // SDL's joysticks, held by the pad from its plugging in to its
        // unplugging, as a program that makes pads would: the watch's start
        // and stop of SDL's game controllers come on top. The last pad gone,
        // the watch's stop is SDL's whole stop.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            qFatal("SDL: %s", SDL_GetError());
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Tessarin test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0 || !SDL_IsGameController(index))
            qFatal("no virtual game controller: %s", SDL_GetError());
        m_joystick = SDL_JoystickOpen(index);
        m_id = SDL_JoystickInstanceID(m_joystick);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad &) = delete;
    VirtualPad &operator=(const VirtualPad &) = delete;

    // Down or up, once the watch has seen it.
    void button(SDL_GameControllerButton b, bool down)
    {
        SDL_JoystickSetVirtualButton(m_joystick, b, down ? 1 : 0);
        QTRY_COMPARE(SDL_JoystickGetButton(m_joystick, b), Uint8(down ? 1 : 0));
    }
    void click(SDL_GameControllerButton b)
    {
        button(b, true);
        button(b, false);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value)
    {
        SDL_JoystickSetVirtualAxis(m_joystick, a, value);
        QTRY_COMPARE(SDL_JoystickGetAxis(m_joystick, a), value);
    }
    void unplug()
    {
        if (!m_joystick)
            return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == m_id)
                SDL_JoystickDetachVirtual(i);
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

private:
    SDL_Joystick *m_joystick = nullptr;
    SDL_JoystickID m_id = -1;
};
