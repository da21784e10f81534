// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gamepad/sdlapi.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <type_traits>

#include <dlfcn.h>

namespace tessarin {

// Binds the SDL 2 functions the pads need at run time, through dlopen and dlsym. The table is
// filled once, inside the initializer of a static, and handed out whole or not at all, so a caller
// checks one pointer instead of each function. A failure is kept as well: later calls return the
// same null without another try.
const Sdl *sdl()
{
    static const Sdl *const api = []() -> const Sdl * {
        static Sdl f;
        // RTLD_NOW makes an unresolved function fail here, not in the middle of play; RTLD_LOCAL
        // keeps SDL's symbols out of other libraries' lookups.
        void *lib = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        bool all = lib != nullptr;
        const auto get = [&](auto &fn, const char *name) {
            // Once `all` is false, dlsym is no longer called. That matters for a null `lib`, which
            // glibc would take as RTLD_DEFAULT and search the whole program.
            fn = all ? reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name))
                     : nullptr;
            all = all && fn;
        };
        get(f.SetHint, "SDL_SetHint");
        get(f.InitSubSystem, "SDL_InitSubSystem");
        get(f.QuitSubSystem, "SDL_QuitSubSystem");
        get(f.NumJoysticks, "SDL_NumJoysticks");
        get(f.JoystickGetDeviceInstanceID, "SDL_JoystickGetDeviceInstanceID");
        get(f.IsGameController, "SDL_IsGameController");
        get(f.GameControllerOpen, "SDL_GameControllerOpen");
        get(f.GameControllerClose, "SDL_GameControllerClose");
        get(f.PumpEvents, "SDL_PumpEvents");
        get(f.PeepEvents, "SDL_PeepEvents");
        if (!all) {
            // As a module beside the program that cannot be loaded is said.
            const char *why = lib ? "a function is missing" : ::dlerror();
            const QByteArray line =
                QCoreApplication::translate("tessarin::LateParts",
                                            "tessarin: the module %1 cannot be loaded (%2); %3\n")
                    .arg(QStringLiteral("libSDL2-2.0.so.0"), QString::fromLocal8Bit(why),
                         QCoreApplication::translate("tessarin::LateParts",
                                                     "playing without a gamepad"))
                    .toLocal8Bit();
            std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
            std::fflush(stderr);
        }
        return all ? &f : nullptr;
    }();
    return api;
}

} // namespace tessarin
