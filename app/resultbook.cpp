// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/resultbook.h"

#include "app/bestgamesdialog.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace tessarin {

namespace {

// Ties the play to the best games table: the observer calls feed the tracker, and an ended game
// comes back through onEnded to the dialog and the gameEnded signal. The saved game and the record
// file may arrive in either order; the tracker adopts the game once both are there. The observer
// calls go through ensureLoaded first, since a later load would replace what they had counted.
const QKeySequence kShortcut(Qt::CTRL | Qt::Key_H);

} // namespace

ResultBook::ResultBook(QString path, QObject *parent) : QObject(parent), m_file(std::move(path))
{
    // The dialog is refreshed before the signal, so slots find an open dialog up to date.
    m_tracker.onEnded = [this](int rank) {
        refreshDialog();
        emit gameEnded(rank);
    };
}

ResultBook::~ResultBook() = default;

QKeySequence ResultBook::shortcut()
{
    return kShortcut;
}

void ResultBook::attach(QWidget *window, const QList<QWidget *> &recordLabels)
{
    m_window = window;
    auto *shortcut = new QShortcut(kShortcut, window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &ResultBook::showDialog);
    const QString tip =
        //: Tooltip of the record; %1 is the shortcut that opens the table.
        tr("Best games: %1").arg(kShortcut.toString(QKeySequence::NativeText));
    for (QWidget *label : recordLabels)
        label->setToolTip(tip);
}

void ResultBook::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before the load, so a file that fails to load is not tried again.
    m_loaded = true;
    BestGamesRecord record;
    const BestGamesFile::Status status = m_file.load(record);
    m_tracker.table.assign(record.rows);
    m_tracker.running = record.running;
    m_tracker.lastEnded = record.lastEnded;
    m_figuresKept = status == BestGamesFile::Status::Loaded;
    m_keptScore = record.score;
    if (m_loadedGame)
        m_tracker.adopt(*m_loadedGame, m_figuresKept, m_keptScore);
}

const ResultTracker &ResultBook::tracker()
{
    ensureLoaded();
    return m_tracker;
}

void ResultBook::savedGameLoaded(const GameState &s)
{
    if (m_loadedGame)
        return;
    // A copy, because the file may be read only after play has moved on; adopt() then still gets
    // the state as it was loaded.
    m_loadedGame = s;
    if (m_loaded)
        m_tracker.adopt(s, m_figuresKept, m_keptScore);
}

void ResultBook::startingAs(const QString &name)
{
    m_tracker.startingAs(name.toStdString());
}

void ResultBook::store(const GameState &s)
{
    try {
        // Loaded even when nothing was played, or an empty table would overwrite the rows in the
        // file.
        ensureLoaded();
        // Closed before any saved game was loaded: what is saved now is the game.
        savedGameLoaded(s);
        BestGamesRecord record;
        record.rows = m_tracker.table.rows();
        record.running = m_tracker.running;
        record.lastEnded = m_tracker.lastEnded;
        // Comes back as m_keptScore at the next load and goes to adopt() with the loaded game.
        record.score = s.score;
        m_file.store(record);
    } catch (const std::exception &) {
        // Out of memory at worst; the window closes all the same.
    }
}

void ResultBook::showDialog()
{
    ensureLoaded();
    // The pointer clears itself if the dialog is destroyed, and the next call makes a new one.
    if (!m_dialog)
        m_dialog = new BestGamesDialog(m_window);
    refreshDialog();
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

BestGamesDialog *ResultBook::dialog() const
{
    return m_dialog;
}

void ResultBook::refreshDialog()
{
    if (m_dialog)
        m_dialog->setTable(m_tracker.table, m_tracker.lastEnded);
}

void ResultBook::placed(const GameState &s, int lines)
{
    ensureLoaded();
    m_tracker.placed(s, lines);
}

void ResultBook::lost(const GameState &s)
{
    ensureLoaded();
    m_tracker.lost(s);
}

void ResultBook::newGame(const GameState &s)
{
    ensureLoaded();
    m_tracker.newGame(s);
}

} // namespace tessarin
