// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/datafiles.h"
#include "save/gamehistory.h"
#include "save/historyfile.h"

#include <QElapsedTimer>
#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tessarin {

class StatsDialog;

// The history of finished games (mms/history.ini) and the "Statistics"
// dialog. The file is read at the first need (a game's end, the dialog),
// never before the first frame; each game that ends is written to it at once.
// It also keeps the clock of the game being played: time counts while the
// window is the active one.
class StatsBook : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<LocalDateTime()>;

    explicit StatsBook(QString path = QString::fromLatin1(datafiles::history),
                       QObject *parent = nullptr);
    ~StatsBook() override;

    // Follows `window`'s activation for the playing time; Ctrl+T opens the dialog.
    void attach(QWidget *window);
    static QKeySequence shortcut();

    // Milliseconds with the window active since the last call.
    std::int64_t takeActiveTime();

    // A game ended: into the history and the file.
    void record(PlayedGame game);

    void setClock(Clock clock) { m_clock = std::move(clock); }
    LocalDateTime now() const { return m_clock(); }

    const GameHistory &history();
    // The highest serial the history holds (0 when none).
    std::int64_t lastSerial();
    HistoryFile &file() { return m_file; }

    void showDialog();
    StatsDialog *dialog() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureLoaded();

    HistoryFile m_file;
    GameHistory m_history;
    bool m_loaded = false;
    Clock m_clock = &LocalDateTime::now;
    QWidget *m_window = nullptr;
    QElapsedTimer m_active; // running while the window is active
    std::int64_t m_activeMs = 0;
    QPointer<StatsDialog> m_dialog;
};

} // namespace tessarin
