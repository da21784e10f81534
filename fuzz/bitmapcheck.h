// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tessarin::fuzz {

// What Qt's own BMP reader makes of the bytes: the reference both the fuzz
// check and the picture test compare with.
QImage qtReadsBitmap(const QByteArray &data);

// Checks the background bitmap's reading on arbitrary bytes:
//   - where the direct conversion takes the bytes (readPlainBitmap), Qt's own
//     BMP reader reads them too, to the same format, size, resolution and
//     pixels;
//   - readBitmap, whichever way it goes, gives an image exactly where Qt's
//     reader does.
// Returns an empty string when all of it holds, else what broke.
QString checkBitmapBytes(const QByteArray &data);

} // namespace tessarin::fuzz
