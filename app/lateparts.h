// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cueoutput.h"
#include "app/gamepad/padbutton.h"

#include <QString>

#include <memory>

class QObject;

namespace tessarin {

struct ProbeConfig;

// The sound player, the score probe and the gamepad are modules beside the
// program (libtessarin-sound.so, libtessarin-probe.so,
// libtessarin-gamepad.so), each loaded at its first use. Qt Multimedia, Qt
// Network and SDL, with the twenty-odd libraries they bring (PulseAudio,
// codecs, Kerberos, libproxy), are then no part of the start: not
// mapped, not relocated, not resident before the first frame. Each is a Qt
// plugin: Qt reads its metadata before any of its code runs, so a module that
// cannot be loaded whole (cut short, damaged, built for another Qt) or is not
// the module it should be is refused, with one line on standard error naming
// it. That means silence, or a failed probe; never an error box or a crash.
namespace LateParts {

// The folder the modules are looked for in; the program's own by default.
// Must be set before the first use (the build's tests point it at the build).
void setFolder(const QString &folder);

// A new sound output playing the cues from mms/; null without the module.
std::unique_ptr<CueOutput> makeCueOutput();

// settoinet() of the score probe against config, or against the build's
// endpoint when config is null. "" without the module.
QString probe(QObject *owner, const ProbeConfig *config);

// Watches for pads, handing every press to `press`, until the object
// returned is deleted; null without the module.
std::unique_ptr<QObject> watchPads(PadPress press);

} // namespace LateParts

} // namespace tessarin
