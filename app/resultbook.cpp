// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/resultbook.h"

#include "app/bestgamesdialog.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <limits>

namespace tessarin {

namespace {

// Ties the play to the best games table: the observer calls feed the tracker, and an ended game
// comes back through onEnded to the dialog and the gameEnded signal. The saved game and the record
// file may arrive in either order; the tracker adopts the game once both are there. The observer
// calls go through ensureLoaded first, since a later load would replace what they had counted.
const QKeySequence kShortcut(Qt::CTRL | Qt::Key_H);

// Counts stop at the largest value rather than wrap.
void countUp(std::int64_t &count, std::int64_t by)
{
    if (count <= std::numeric_limits<std::int64_t>::max() - by)
        count += by;
}

} // namespace

ResultBook::ResultBook(QString path, QString historyPath, QObject *parent)
    : QObject(parent), m_file(std::move(path)), m_stats(std::move(historyPath))
{
    m_tracker.onEnded = [this](int rank) {
        recordEnded();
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
    m_stats.attach(window);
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
    m_loaded = true;
    BestGamesRecord record;
    const BestGamesFile::Status status = m_file.load(record);
    m_tracker.table.assign(record.rows);
    m_tracker.running = record.running;
    m_tracker.lastEnded = record.lastEnded;
    m_figuresKept = status == BestGamesFile::Status::Loaded;
    m_keptScore = record.score;
    m_keptSaved = record.saved;
    if (m_loadedGame)
        adoptLoaded(*m_loadedGame);
}

void ResultBook::adoptLoaded(const GameState &s)
{
    // The file is written before the saved game: when the close stopped in
    // between, the saved game on disk is the one the [saved] figures go with.
    if (m_figuresKept && s.score != m_keptScore && m_keptSaved && m_keptSaved->score == s.score) {
        m_tracker.running = m_keptSaved->running;
        m_tracker.adopt(s, true, s.score);
    } else {
        const bool fresh = !m_figuresKept || m_keptScore != s.score;
        m_tracker.adopt(s, m_figuresKept, m_keptScore);
        if (fresh)
            avoidListedSerial();
    }
    m_onDisk = PairedGame{m_tracker.running, s.score};
    m_lastScore = s.score;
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
    m_loadedGame = s;
    m_lastScore = s.score;
    if (m_loaded)
        adoptLoaded(s);
}

void ResultBook::startingAs(const QString &name)
{
    m_tracker.startingAs(name.toStdString());
}

void ResultBook::store(const GameState &s)
{
    try {
        ensureLoaded();
        // Closed before any saved game was loaded: what is saved now is the game.
        savedGameLoaded(s);
        countPlayingTime();
        BestGamesRecord record;
        record.rows = m_tracker.table.rows();
        record.running = m_tracker.running;
        record.lastEnded = m_tracker.lastEnded;
        record.score = s.score;
        const PairedGame now{m_tracker.running, s.score};
        if (m_onDisk && !(*m_onDisk == now))
            record.saved = m_onDisk;
        // Said only once the saved game is written: a close that cannot save
        // the game says so itself, once.
        const BestGamesFile::Reporter report = m_file.reporter();
        m_file.setReporter([this](const QString &message) { m_heldReport = message; });
        m_file.store(record);
        m_file.setReporter(report);
    } catch (const std::exception &) {
        // Out of memory at worst; the window closes all the same.
    }
}

void ResultBook::savedGameStored(const GameState &s)
{
    m_onDisk = PairedGame{m_tracker.running, s.score};
    if (!m_heldReport.isEmpty() && m_file.reporter())
        m_file.reporter()(m_heldReport);
    m_heldReport.clear();
}

void ResultBook::countPlayingTime()
{
    m_pendingMs += m_stats.takeActiveTime();
    countUp(m_tracker.running.played, m_pendingMs / 1000);
    m_pendingMs %= 1000;
}

void ResultBook::recordEnded()
{
    // Called as the tracker ends the game: `running` is still that game.
    countPlayingTime();
    const RunningGame &r = m_tracker.running;
    PlayedGame g;
    g.serial = r.serial;
    g.ended = m_stats.now();
    g.name = r.name;
    g.score = m_lastScore;
    g.peak = r.peak;
    g.level = r.level;
    g.placements = r.placements;
    g.lines = r.lines;
    g.refreshes = r.refreshes;
    g.seconds = r.played;
    m_stats.record(std::move(g));
    m_pendingMs = 0; // the next game's time starts now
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
    m_lastScore = s.score;
}

void ResultBook::lost(const GameState &s)
{
    ensureLoaded();
    m_lastScore = s.score;
    m_tracker.lost(s);
}

void ResultBook::newGame(const GameState &s)
{
    ensureLoaded();
    // A game left for a new one ends with the score it had; the time since
    // the last count belongs to it.
    countPlayingTime();
    m_tracker.newGame(s);
    m_lastScore = s.score;
    m_pendingMs = 0;
    avoidListedSerial();
}

void ResultBook::avoidListedSerial()
{
    // A game ended once is listed under its serial, and a game that ends again
    // under it (played on from an earlier save after a crash) takes its line.
    // A new game must not take the serial of one listed already: that happens
    // when the best games' file is older than the history.
    const std::int64_t listed = m_stats.lastSerial();
    if (m_tracker.running.serial <= listed && listed < std::numeric_limits<std::int64_t>::max())
        m_tracker.running.serial = listed + 1;
}

void ResultBook::refreshed(const GameState &s)
{
    ensureLoaded();
    countUp(m_tracker.running.refreshes, 1);
    m_lastScore = s.score;
}

} // namespace tessarin
