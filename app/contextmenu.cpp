// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/contextmenu.h"

#include "app/figureinput.h"
#include "app/resultbook.h"

#include <QMenu>

namespace tessarin {

QMenu *ContextMenu::create(QWidget *window, FigureInput &input, ResultBook &records)
{
    auto *menu = new QMenu(window);
    QAction *action = menu->addAction(tr("Hint"), &input, &FigureInput::hint);
    action->setObjectName(QStringLiteral("hintAction"));
    action->setShortcut(QKeySequence(Qt::Key_H));
    action->setShortcutVisibleInContextMenu(true);
    action->setEnabled(input.hintAllowed());
    QAction *best = menu->addAction(tr("Best games"), &records, &ResultBook::showDialog);
    best->setObjectName(QStringLiteral("bestGamesAction"));
    best->setShortcut(ResultBook::shortcut());
    best->setShortcutVisibleInContextMenu(true);
    QAction *stats = menu->addAction(tr("Statistics"), &records.stats(), &StatsBook::showDialog);
    stats->setObjectName(QStringLiteral("statsAction"));
    stats->setShortcut(StatsBook::shortcut());
    stats->setShortcutVisibleInContextMenu(true);
    return menu;
}

} // namespace tessarin
