// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/statsbook.h"

#include "app/statsdialog.h"

#include <QEvent>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace tessarin {

namespace {

// Measures how long a window stays active and keeps the history of finished games, which flows
// from a file into memory, back to the file and into a dialog. Every use of the history passes
// through ensureLoaded() first, so one in-memory copy serves reading, recording and display. Time
// is counted from attach() onwards and adds up until takeActiveTime() collects it.
const QKeySequence kStatsShortcut(Qt::CTRL | Qt::Key_T);

} // namespace

StatsBook::StatsBook(QString path, QObject *parent) : QObject(parent), m_file(std::move(path)) {}

StatsBook::~StatsBook() = default;

QKeySequence StatsBook::shortcut()
{
    return kStatsShortcut;
}

void StatsBook::attach(QWidget *window)
{
    m_window = window;
    window->installEventFilter(this);
    // A window that is already active sends no new activation event, so its time has to start
    // here.
    if (window->isActiveWindow())
        m_active.start();
    auto *shortcut = new QShortcut(kStatsShortcut, window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &StatsBook::showDialog);
}

bool StatsBook::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        // The isValid() test keeps a repeated activation from restarting the timer and losing the
        // span already running.
        if (event->type() == QEvent::WindowActivate && !m_active.isValid()) {
            m_active.start();
        } else if (event->type() == QEvent::WindowDeactivate && m_active.isValid()) {
            m_activeMs += m_active.elapsed();
            m_active.invalidate();
        }
    }
    return QObject::eventFilter(watched, event);
}

std::int64_t StatsBook::takeActiveTime()
{
    // restart() returns the span so far and keeps timing: 4000 ms banked plus 1500 running gives
    // 5500 and leaves 0.
    if (m_active.isValid())
        m_activeMs += m_active.restart();
    const std::int64_t ms = m_activeMs;
    m_activeMs = 0;
    return ms;
}

void StatsBook::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_file.load(m_history);
}

const GameHistory &StatsBook::history()
{
    ensureLoaded();
    return m_history;
}

std::int64_t StatsBook::lastSerial()
{
    ensureLoaded();
    std::int64_t last = 0;
    for (const PlayedGame &g : m_history.games)
        last = std::max(last, g.serial);
    return last;
}

void StatsBook::record(PlayedGame game)
{
    // store() is handed the whole history, so the earlier games must be loaded before this one
    // joins them.
    ensureLoaded();
    m_history.add(std::move(game));
    m_file.store(m_history);
    if (m_dialog)
        m_dialog->setHistory(m_history);
}

void StatsBook::showDialog()
{
    ensureLoaded();
    if (!m_dialog)
        m_dialog = new StatsDialog(m_window);
    m_dialog->setHistory(m_history);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

StatsDialog *StatsBook::dialog() const
{
    return m_dialog;
}

} // namespace tessarin
