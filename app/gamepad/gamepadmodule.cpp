// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepad module: the pads through SDL, a Qt plugin the program loads a
// moment after its first frame (see app/lateparts.h).
#include "app/gamepad/padwatch.h"
#include "app/moduleinterfaces.h"

#include <QObject>

namespace tessarin {

class GamepadPlugin : public QObject, public GamepadModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TESSARIN_GAMEPAD_MODULE_IID)
    Q_INTERFACES(tessarin::GamepadModule)

public:
    std::unique_ptr<QObject> watchPads(PadPress press) override
    {
        auto watch = std::make_unique<PadWatch>(std::move(press));
        watch->start();
        return watch;
    }
};

} // namespace tessarin

#include "gamepadmodule.moc"
