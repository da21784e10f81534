// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/builtinpictures.h"

#include "app/embeddedpicture.h"

#include <QPixmap>

namespace tessarin {

QImage builtInPicture(BuiltInPicture which)
{
    const embedded::EmbeddedPicture *picture = nullptr;
    switch (which) {
    case BuiltInPicture::Icon:
        picture = &embedded::icon;
        break;
    case BuiltInPicture::Refresh:
        picture = &embedded::refresh;
        break;
    case BuiltInPicture::New:
        picture = &embedded::newBadge;
        break;
    case BuiltInPicture::Info:
        picture = &embedded::info;
        break;
    }
    if (!picture)
        return {};
    return QImage(reinterpret_cast<const uchar *>(picture->pixels), picture->width, picture->height,
                  qsizetype(picture->width) * 4, QImage::Format(picture->format));
}

QIcon gameIcon()
{
    return QIcon(QPixmap::fromImage(builtInPicture(BuiltInPicture::Icon)));
}

} // namespace tessarin
