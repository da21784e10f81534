// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cueoutput.h"
#include "app/gamepad/padbutton.h"

#include <QString>
#include <QtPlugin>

#include <memory>

class QObject;

namespace tessarin {

struct ProbeConfig;

// What the modules beside the program offer, each as the one object of a
// Qt plugin (see lateparts.h). Qt checks a module's metadata (its Qt version
// and build) before the program touches any of its code.

// The sound module: the cue player behind the window's CueOutput.
class SoundModule
{
public:
    virtual ~SoundModule() = default;
    // A new sound output playing the cues from mms/ of the working folder.
    virtual std::unique_ptr<CueOutput> makeCueOutput() = 0;
};

// The score probe module: settoinet() of net/scoreprobe.h.
class ProbeModule
{
public:
    virtual ~ProbeModule() = default;
    // The probe against config, or against the build's endpoint when config
    // is null: the reply text, or "" on any failure.
    virtual QString probe(QObject *owner, const ProbeConfig *config) = 0;
};

// The gamepad module: the pads through SDL (app/gamepad/padwatch.h).
class GamepadModule
{
public:
    virtual ~GamepadModule() = default;
    // Watches for pads from now on, handing every press to `press`, until
    // the object returned is deleted. While no pad is there nothing polls.
    virtual std::unique_ptr<QObject> watchPads(PadPress press) = 0;
};

} // namespace tessarin

#define TESSARIN_SOUND_MODULE_IID "io.github.tessarin.Tessarin.SoundModule/1"
#define TESSARIN_PROBE_MODULE_IID "io.github.tessarin.Tessarin.ProbeModule/1"
#define TESSARIN_GAMEPAD_MODULE_IID "io.github.tessarin.Tessarin.GamepadModule/1"
Q_DECLARE_INTERFACE(tessarin::SoundModule, TESSARIN_SOUND_MODULE_IID)
Q_DECLARE_INTERFACE(tessarin::ProbeModule, TESSARIN_PROBE_MODULE_IID)
Q_DECLARE_INTERFACE(tessarin::GamepadModule, TESSARIN_GAMEPAD_MODULE_IID)
