// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/backgroundfile.h"

#include "app/pictures/pictureread.h"
#include "data/datafiles.h"
#include "game/error.h"
#include "save/boundedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessarin {

namespace {

// The real bitmap is a few dozen kilobytes.
constexpr qint64 backgroundLimit = 16 * 1024 * 1024;

} // namespace

QImage BackgroundFile::read()
{
    const QString backgroundFile = QString::fromLatin1(datafiles::background);
    const QString shown =
        QDir::toNativeSeparators(QDir::current().absoluteFilePath(backgroundFile));
    // Only a regular file of sane size is read: a FIFO, a device or a huge
    // file is no bitmap. A folder or a missing file gives the open message.
    const BoundedRead bounded = readBounded(backgroundFile, backgroundLimit);
    if (bounded.status == BoundedRead::NotRegular && !QFileInfo(backgroundFile).isDir())
        throw Error(tr("Bitmap image is not valid: \"%1\"").arg(shown).toStdString());
    if (bounded.status == BoundedRead::TooLarge)
        throw Error(tr("Bitmap image is not valid: \"%1\"").arg(shown).toStdString());
    QFile file(backgroundFile);
    if (bounded.status != BoundedRead::Ok && !file.open(QIODevice::ReadOnly))
        //: %2 is the system's reason.
        throw Error(tr("Cannot open file \"%1\". %2").arg(shown, file.errorString()).toStdString());
    const QByteArray data = bounded.status == BoundedRead::Ok ? bounded.data : file.readAll();
    if (!m_image.isNull() && data == m_bytes)
        return m_image;
    QImage image;
    if (bitmapComplete(data))
        image = readBitmap(data);
    if (image.isNull())
        throw Error(tr("Bitmap image is not valid: \"%1\"").arg(shown).toStdString());
    m_image = image.convertToFormat(QImage::Format_RGB32);
    m_bytes = data;
    return m_image;
}

} // namespace tessarin
