// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/contextmenu.h"

#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/playactions.h"
#include "app/resultbook.h"

#include <QMenu>

#include <functional>

namespace tessarin {

// Builds the menu afresh from the current state of play: the hint, the two record dialogs, and
// then, through addKeyActions, the window's other keys. Whether an entry is enabled is read once,
// while building, so a menu kept for later would show an old state. Choosing an entry goes through
// PlayActions, the books' dialogs, a picture's clicked signal or the window's close.
QMenu *ContextMenu::create(QWidget *window, PlayActions &play, ResultBook &records)
{
    auto *menu = new QMenu(window);
    QAction *action = menu->addAction(tr("Hint"), &play, [&play] { play.act(PlayAction::Hint); });
    action->setObjectName(QStringLiteral("hintAction"));
    action->setShortcut(QKeySequence(Qt::Key_H));
    // Set for each entry, because the application or platform may otherwise leave shortcuts out of
    // context menus.
    action->setShortcutVisibleInContextMenu(true);
    action->setEnabled(play.hintAllowed());
    QAction *best = menu->addAction(tr("Best games"), &records, &ResultBook::showDialog);
    best->setObjectName(QStringLiteral("bestGamesAction"));
    best->setShortcut(ResultBook::shortcut());
    best->setShortcutVisibleInContextMenu(true);
    QAction *stats = menu->addAction(tr("Statistics"), &records.stats(), &StatsBook::showDialog);
    stats->setObjectName(QStringLiteral("statsAction"));
    stats->setShortcut(StatsBook::shortcut());
    stats->setShortcutVisibleInContextMenu(true);
    addKeyActions(menu, window, play);
    return menu;
}

void ContextMenu::addKeyActions(QMenu *menu, QWidget *window, PlayActions &play)
{
    // The window's other keys, each doing what its key does. The pictures'
    // entries click them, only where a click could reach them.
    menu->addSeparator();
    // The picture is looked up by object name while the menu is built, and a name not found gives
    // an entry that does nothing. clickReaches is asked when the entry is chosen, as the answer
    // may have changed by then.
    auto picture = [window](const char *name) {
        auto *image = window->findChild<ImageControl *>(QLatin1String(name));
        return [image] {
            if (image && clickReaches(image))
                emit image->clicked();
        };
    };
    // The inner function keeps its own copy of action; a reference would dangle once playKey
    // returns.
    auto playKey = [&play](PlayAction action) { return [&play, action] { play.act(action); }; };
    const struct
    {
        QString text;
        QKeySequence keys;
        std::function<void()> run;
        bool enabled;
    } entries[] = {
        {tr("Refresh"), QKeySequence(Qt::Key_R), picture("Image3"), play.hintAllowed()},
        {tr("New game"), QKeySequence(Qt::CTRL | Qt::Key_N), picture("Image4"), true},
        {tr("Help"), QKeySequence(Qt::Key_F1), picture("Image5"), true},
        {tr("Read the board"), QKeySequence(Qt::Key_B), playKey(PlayAction::ReadBoard),
         play.hintAllowed()},
        {tr("Score, record and level"), QKeySequence(Qt::Key_S), playKey(PlayAction::ReadStatus),
         play.hintAllowed()},
        {tr("The figures"), QKeySequence(Qt::Key_F), playKey(PlayAction::ReadFigures),
         play.hintAllowed()},
        {tr("Brief or full speech"), QKeySequence(Qt::Key_D), playKey(PlayAction::ToggleDetail),
         play.hintAllowed()},
        {tr("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), [window] { window->close(); }, true},
    };
    for (const auto &entry : entries) {
        // The menu is the context of these connections, not play, so play must outlive the menu.
        QAction *action = menu->addAction(entry.text, menu, entry.run);
        action->setShortcut(entry.keys);
        // Shown only: the window's own keys do the work.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(entry.enabled);
    }
}

} // namespace tessarin
