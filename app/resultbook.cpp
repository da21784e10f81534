// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/resultbook.h"

#include "app/bestgamesdialog.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <cstring>

#include <langinfo.h>

namespace tessarin {

namespace {

const QKeySequence kShortcut(Qt::CTRL | Qt::Key_H);

} // namespace

ResultBook::ResultBook(QString path, QObject *parent) : QObject(parent), m_file(std::move(path))
{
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
        ensureLoaded();
        // Closed before any saved game was loaded: what is saved now is the game.
        savedGameLoaded(s);
        BestGamesRecord record;
        record.rows = m_tracker.table.rows();
        record.running = m_tracker.running;
        record.lastEnded = m_tracker.lastEnded;
        record.score = s.score;
        m_file.store(record);
    } catch (const std::exception &) {
        // Out of memory at worst; the window closes all the same.
    }
}

void ResultBook::showDialog()
{
    ensureLoaded();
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

bool localeIsUtf8()
{
    // The program has not set its locale yet (no application object): the
    // character set comes from the environment, as a terminal has it.
    std::setlocale(LC_CTYPE, "");
    const char *codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

int printBestGames(const QString &path)
{
    BestGamesFile file(path);
    // Only read here: a bad file is said to be unreadable and left as it is
    // (the game keeps it aside when it next writes the table).
    file.setReporter({});
    BestGamesRecord record;
    if (file.load(record) == BestGamesFile::Status::Bad) {
        //: %1 is the file, %2 why it cannot be read
        const QByteArray line = QCoreApplication::translate(
                                    "tessarin::ResultBook",
                                    "tessarin: %1 cannot be read as the table of best games (%2); "
                                    "it is left as it is\n")
                                    .arg(path, file.loadProblem())
                                    .toLocal8Bit();
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
        std::fflush(stderr);
    }
    BestGames table;
    table.assign(record.rows);
    const QString marker = localeIsUtf8() ? QStringLiteral("\u25B6") : QStringLiteral(">");
    const QByteArray text = BestGamesDialog::plainText(table, record.lastEnded, marker).toUtf8();
    const bool written = std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) ==
                         std::size_t(text.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace tessarin
