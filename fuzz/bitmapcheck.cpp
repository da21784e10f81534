// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/bitmapcheck.h"

#include "app/pictures/pictureread.h"

#include <QBuffer>
#include <QImageReader>

namespace tessarin::fuzz {

// Compares the project's bitmap readers with Qt's on the same bytes, Qt's result being the
// standard; checkBitmapBytes returns the first difference found, or an empty string when there is
// none.
QImage qtReadsBitmap(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // Otherwise QImageReader could go on to try other formats when the bytes are not a BMP.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QString checkBitmapBytes(const QByteArray &data)
{
    const QImage qt = qtReadsBitmap(data);
    const QImage plain = readPlainBitmap(data);
    // A null image here is no difference in itself; only a picture it does return must match.
    if (!plain.isNull()) {
        if (qt.isNull())
            return QStringLiteral("taken directly, refused by Qt's reader");
        if (plain.format() != qt.format() || plain.size() != qt.size())
            return QStringLiteral("format or size differs from Qt's reader");
        if (plain.dotsPerMeterX() != qt.dotsPerMeterX() ||
            plain.dotsPerMeterY() != qt.dotsPerMeterY())
            return QStringLiteral("resolution differs from Qt's reader");
        // pixel() gives the colour, so indexed images are compared through their colour tables.
        // The equal sizes checked above keep both reads in range.
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x)
                if (plain.pixel(x, y) != qt.pixel(x, y))
                    return QStringLiteral("pixel (%1, %2) differs from Qt's reader").arg(x).arg(y);
    }
    if (readBitmap(data).isNull() != qt.isNull())
        return QStringLiteral("readBitmap and Qt's reader disagree on whether it is a picture");
    return {};
}

} // namespace tessarin::fuzz
