// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formfixture.h"

#include "app/imagecontrol.h"

#include <QPoint>

// The figure image's rest place in the tray, as the window lays it out.
inline const QPoint trayPlace(558, 0);

// The window activated, the figure `cells` current (the next one a single
// cell), its margins worked out and its image in the tray: what a drag by
// any hand starts from.
struct FigureInHand : FormFixture
{
    explicit FigureInHand(const char *cells);
    tessarin::ImageControl *image() { return form().ui().Image2; }
};

// The drag's bounds as rows of a data-driven test, whichever hand drags:
// columns "cells" (QString), "vertical" (bool), "target" (int, the figure
// image's Top or Left asked for) and "accepted" (bool).
void addDragBoundRows();
