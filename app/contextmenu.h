// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

class QMenu;
class QWidget;

namespace tessarin {

class PlayActions;
class ResultBook;

// The window's context menu, anywhere on the window but the figure image
// (whose presses belong to the drag): "Hint" (H), enabled when a hint can be
// given, and "Best games" (Ctrl+H); then every other key of the window with
// its shortcut (addKeyActions).
class ContextMenu
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::ContextMenu)

public:
    // A new menu owned by the caller, parented to `window`.
    static QMenu *create(QWidget *window, PlayActions &play, ResultBook &records);

private:
    static void addKeyActions(QMenu *menu, QWidget *window, PlayActions &play);
};

} // namespace tessarin
