// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessarin::PadNodes {

// Whether an input device's key capabilities, as the kernel writes them in
// sysfs (capabilities/key: hexadecimal words of the bit map, most
// significant first, leading zero words left out), hold a joystick or gamepad
// button (BTN_JOYSTICK up to BTN_DIGI: trigger, thumb, the face buttons A, B,
// X, Y, the shoulders, Start and Select). Keyboards, mice, touch pads and
// touch screens have none of them.
bool hasPadButtons(const QByteArray &keyCapabilities);

// Whether the event device named `node` (event3) under `sysRoot`
// (/sys/class/input) is a pad, by its capabilities.
bool isPad(const QString &sysRoot, const QString &node);

// The pads SDL could open now: the event devices under `devRoot`
// (/dev/input/event*) that are pads by their capabilities under `sysRoot`
// and that this user may read. Nothing is opened: the capabilities are in
// sysfs, which everyone may read.
QStringList present(const QString &sysRoot = QStringLiteral("/sys/class/input"),
                    const QString &devRoot = QStringLiteral("/dev/input"));

} // namespace tessarin::PadNodes
