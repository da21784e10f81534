// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL.h>

namespace tessarin {

// SDL, opened when the first pad comes and kept from then on. Debian's SDL
// brings some forty libraries with it (PulseAudio, ALSA, X11, Wayland, the
// codecs of libsndfile): loading them costs some 12 million instructions and
// a few megabytes, which a game played without a pad never pays. The
// functions the pad watch calls:
struct Sdl
{
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_NumJoysticks) NumJoysticks = nullptr;
    decltype(&SDL_JoystickGetDeviceInstanceID) JoystickGetDeviceInstanceID = nullptr;
    decltype(&SDL_IsGameController) IsGameController = nullptr;
    decltype(&SDL_GameControllerOpen) GameControllerOpen = nullptr;
    decltype(&SDL_GameControllerClose) GameControllerClose = nullptr;
    decltype(&SDL_PumpEvents) PumpEvents = nullptr;
    decltype(&SDL_PeepEvents) PeepEvents = nullptr;
};

// SDL's functions, opening SDL at the first call; null (said once on
// standard error) without SDL 2.
const Sdl *sdl();

} // namespace tessarin
