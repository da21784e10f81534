// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

namespace tessarin {

// The desktop's pure red: the "You LOST!" captions and the preview of the
// next figure.
inline const QColor clRed(255, 0, 0);

// The desktop colours the window was drawn with, those of a default light
// desktop: button face, black window text, white edit boxes. A desktop's
// dark scheme would put light captions on the board image's white canvas,
// so the window keeps these whatever the desktop's palette.
QPalette designPalette();

// `palette` with `colour` as its window text in the active and inactive
// groups; disabled text keeps its grey.
QPalette withTextColour(QPalette palette, const QColor &colour);

} // namespace tessarin
