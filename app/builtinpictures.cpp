// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/builtinpictures.h"

#include "app/embeddedpicture.h"

#include <QPixmap>

namespace tessarin {

QImage builtInPicture(BuiltInPicture which)
{
    // In the order of BuiltInPicture.
    static const embedded::EmbeddedPicture *const pictures[] = {
        &embedded::icon, &embedded::refresh, &embedded::newBadge, &embedded::info};
    const embedded::EmbeddedPicture &picture = *pictures[int(which)];
    // The image wraps the program's pixels without copying them; a write to it makes its own copy
    // first. Rows are width * 4 bytes, so each format used here must take four bytes a pixel.
    return QImage(reinterpret_cast<const uchar *>(picture.pixels), picture.width, picture.height,
                  qsizetype(picture.width) * 4, QImage::Format(picture.format));
}

QIcon gameIcon()
{
    // QPixmap needs a running QGuiApplication, so call this after it is made.
    return QIcon(QPixmap::fromImage(builtInPicture(BuiltInPicture::Icon)));
}

} // namespace tessarin
