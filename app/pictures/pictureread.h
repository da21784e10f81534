// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QByteArray;
class QIODevice;

namespace tessarin {

// A picture whose format is known in advance, read by that format's reader
// alone. Qt, left to guess, first asks every installed image plugin whether it
// reads the format, which loads all of them (and their libraries) into the
// process; the built-in PNG and BMP readers need none. The same pixels as
// QImage::load gives; a null image where it cannot be read.
QImage readPicture(QIODevice *device, const char *format);

// A BMP file's bytes as Qt's BMP reader gives them. The form the game's own
// bitmap has is converted here directly (readPlainBitmap); every other form
// goes to Qt's reader.
QImage readBitmap(const QByteArray &data);

// The common BMP form alone: the 40-byte header, 24 bits a pixel, no
// compression, rows bottom-up. Qt's reader takes each such pixel through its
// general colour masks, three times the work of a plain copy, and the bitmap is
// decoded before every start's first frame. Returns exactly what Qt's reader
// gives (RGB32, the same pixels and resolution), or a null image for any file
// that is not in this form, whole, with a width and a height of 1 to 16384.
QImage readPlainBitmap(const QByteArray &data);

// Whether a BMP file holds all the pixel data its headers promise. Qt's
// reader fills a file cut short with a plain colour instead of failing, so a
// bitmap that ends early is caught here. Headers it cannot judge are left to
// the reader (true).
bool bitmapComplete(const QByteArray &data);

} // namespace tessarin
