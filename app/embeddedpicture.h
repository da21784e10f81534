// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tessarin::embedded {

// A picture compiled into the program: what Qt's PNG reader made of the
// picture file at build time (tessarin_embed_pictures), row by row, one 32-bit
// word a pixel in the QImage format given.
struct EmbeddedPicture
{
    int width;
    int height;
    int format; // a QImage::Format
    const std::uint32_t *pixels;
};

// The window's pictures, from app/resources.
extern const EmbeddedPicture icon;
extern const EmbeddedPicture refresh;
extern const EmbeddedPicture newBadge;
extern const EmbeddedPicture info;

} // namespace tessarin::embedded
