// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>

namespace tessarin {

// The window's pictures, compiled into the program (app/embeddedpicture.h):
// the same image, format and pixels as Qt's PNG reader makes of
// app/resources/<name>.png, with no reader run. The pixels are shared with the
// program's own data, read-only.
enum class BuiltInPicture
{
    Icon,
    Refresh,
    New,
    Info
};
QImage builtInPicture(BuiltInPicture which);

// The window icon (the built-in icon picture).
QIcon gameIcon();

} // namespace tessarin
