// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

class QIODevice;

namespace tessarin {

// Pictures whose format is known in advance, read by that format's reader
// alone. Qt, left to guess, first asks every installed image plugin whether it
// reads the format, which loads all of them (and their libraries) into the
// process; the built-in PNG and BMP readers need none, a JPEG only the JPEG
// plugin. Same pixels as QImage(path); a null image where it cannot be read.
QImage readPicture(const QString &path, const char *format);
QImage readPicture(QIODevice *device, const char *format);

// The window icon from a PNG file, read as above.
QIcon pngIcon(const QString &path);

} // namespace tessarin
