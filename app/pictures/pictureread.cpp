// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/pictureread.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace tessarin {

// Turns BMP bytes into an image by two routes. readBitmap tries the direct copy of readPlainBitmap
// first and hands whatever that declines to Qt's reader through readPicture. It does not ask
// bitmapComplete, so a caller that must refuse a shortened file asks that first.
QImage readPicture(QIODevice *device, const char *format)
{
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage readPlainBitmap(const QByteArray &data)
{
    constexpr qsizetype fileHeader = 14;
    constexpr quint32 infoHeader = 40;
    // The length is checked before any field is read; the last field read below ends at byte 46,
    // within these 54.
    if (data.size() < fileHeader + qsizetype(infoHeader) || !data.startsWith("BM"))
        return {};
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 offBits = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes + 14);
    const qint32 width = qFromLittleEndian<qint32>(bytes + 18);
    const qint32 height = qFromLittleEndian<qint32>(bytes + 22);
    const quint16 planes = qFromLittleEndian<quint16>(bytes + 26);
    const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 28);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 30);
    const qint32 xPelsPerMeter = qFromLittleEndian<qint32>(bytes + 38);
    const qint32 yPelsPerMeter = qFromLittleEndian<qint32>(bytes + 42);
    constexpr quint32 uncompressed = 0;
    constexpr qint32 largest = 16384;
    if (headerSize != infoHeader || planes != 1 || bitCount != 24 || compression != uncompressed)
        return {};
    // A negative height (rows top-down) is left to Qt's reader.
    if (width < 1 || width > largest || height < 1 || height > largest)
        return {};
    if (offBits < fileHeader + infoHeader)
        return {};
    // Each row is padded to a multiple of four bytes.
    const qint64 stride = (qint64(width) * 3 + 3) / 4 * 4;
    // Summed in 64 bits, because offBits alone can be near 4 GiB and a 32-bit sum could wrap past
    // the check. A row of 5 pixels has 15 bytes and a stride of 16, so 3 rows from offset 54 need
    // 102 bytes.
    if (qint64(offBits) + stride * height > data.size())
        return {};

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        // The file's rows run from the bottom up, each pixel blue, green, red.
        const uchar *in = bytes + offBits + stride * (height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The row's padding is never stepped over here: `in` is set anew for each row.
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    image.setDotsPerMeterX(xPelsPerMeter);
    image.setDotsPerMeterY(yPelsPerMeter);
    return image;
}

bool bitmapComplete(const QByteArray &data)
{
    if (!data.startsWith("BM"))
        return true;
    constexpr int fileHeader = 14;
    constexpr int infoHeader = 40;
    if (data.size() < fileHeader + infoHeader)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 offBits = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes + 14);
    // Shorter headers lay out width and height differently, so the offsets below would read the
    // wrong fields.
    if (headerSize < infoHeader)
        return true;
    // Widened before qAbs, since the lowest 32-bit value has no positive 32-bit counterpart. Rows
    // stored top-down need as many bytes as rows stored bottom-up.
    const qint64 width = qAbs(qint64(qFromLittleEndian<qint32>(bytes + 18)));
    const qint64 height = qAbs(qint64(qFromLittleEndian<qint32>(bytes + 22)));
    const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 28);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 30);
    const quint32 sizeImage = qFromLittleEndian<quint32>(bytes + 34);
    constexpr quint32 uncompressed = 0;
    constexpr quint32 bitFields = 3;
    qint64 pixels = sizeImage;
    // The header's own size may be zero for uncompressed pixels, so it is worked out: 33 pixels of
    // 1 bit give (33 + 31) / 32 * 4 = 8 bytes a row.
    if (compression == uncompressed || compression == bitFields)
        pixels = (bitCount * width + 31) / 32 * 4 * height;
    return qint64(offBits) + pixels <= data.size();
}

QImage readBitmap(const QByteArray &data)
{
    QImage image = readPlainBitmap(data);
    if (!image.isNull())
        return image;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return readPicture(&buffer, "bmp");
}

} // namespace tessarin
