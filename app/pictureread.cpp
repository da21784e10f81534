// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictureread.h"

#include <QImageReader>
#include <QPixmap>

namespace tessarin {

namespace {

// Reads a picture from a path or a device through one shared helper, with the format taken from
// the caller and not from the contents. pngIcon turns a failed read into an empty icon.
QImage readWith(QImageReader &reader)
{
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage readPicture(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    return readWith(reader);
}

QImage readPicture(QIODevice *device, const char *format)
{
    QImageReader reader(device, format);
    return readWith(reader);
}

QIcon pngIcon(const QString &path)
{
    return QIcon(QPixmap::fromImage(readPicture(path, "png")));
}

} // namespace tessarin
