// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/statsbook.h"
#include "data/datafiles.h"
#include "game/bestgames.h"
#include "save/bestgamesfile.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace tessarin {

class BestGamesDialog;

// The window's keeper of the best games: follows the rules as their observer,
// reads mms/best.ini only when first needed (never before the first frame),
// writes it after the saved game at close, and shows the "Best games" dialog
// on Ctrl+H or from the window's context menu. Nothing here reports an
// error box or stops the window: file trouble goes to standard error.
class ResultBook : public QObject, public GameObserver
{
    Q_OBJECT
public:
    explicit ResultBook(QString path = QString::fromLatin1(datafiles::bestGames),
                        QString historyPath = QString::fromLatin1(datafiles::history),
                        QObject *parent = nullptr);
    ~ResultBook() override;

    // Ctrl+H on `window` and the tooltip on the record labels.
    void attach(QWidget *window, const QList<QWidget *> &recordLabels);
    // The dialog's shortcut, Ctrl+H.
    static QKeySequence shortcut();

    // The saved game has been loaded (or its load stopped half-way): its
    // state decides whether the figures in the file still belong to it.
    void savedGameLoaded(const GameState &s);
    // The name of the game START is about to begin.
    void startingAs(const QString &name);
    // Before the saved game is written at close: the file gets the table and
    // the figures of the running game, stored with its score, and those that
    // go with the saved game still on disk. A close that stops between the two
    // writes leaves the game's figures to go on with either way.
    void store(const GameState &s);
    // The saved game now on disk holds s.
    void savedGameStored(const GameState &s);

    // The history of finished games and the "Statistics" dialog.
    StatsBook &stats() { return m_stats; }

    // Opens (or raises) the dialog; it is never opened otherwise.
    void showDialog();
    BestGamesDialog *dialog() const;

    // Whether the file has been read (it is, at the first need).
    bool loaded() const { return m_loaded; }
    // The table and tracker, read from the file first if not yet read.
    const ResultTracker &tracker();

    // GameObserver
    void placed(const GameState &s, int lines) override;
    void lost(const GameState &s) override;
    void newGame(const GameState &s) override;
    void refreshed(const GameState &s) override;

signals:
    // A game ended; `rank` 1..10 where it entered the table, 0 if it did not.
    void gameEnded(int rank);

private:
    void ensureLoaded();
    void adoptLoaded(const GameState &s);
    void refreshDialog();
    void countPlayingTime();
    void recordEnded();
    void avoidListedSerial();

    BestGamesFile m_file;
    ResultTracker m_tracker;
    bool m_loaded = false;
    bool m_figuresKept = false; // the file held figures of a game
    std::int32_t m_keptScore = 0;
    std::optional<PairedGame> m_keptSaved; // the file's [saved] figures
    std::optional<PairedGame> m_onDisk;    // the figures of the saved game on disk
    std::optional<GameState> m_loadedGame;
    QString m_heldReport;         // the best games' failed store, said after the saved game
    std::int32_t m_lastScore = 0; // the score of the game being played
    std::int64_t m_pendingMs = 0; // playing time not yet a whole second
    StatsBook m_stats;
    QWidget *m_window = nullptr;
    QPointer<BestGamesDialog> m_dialog;
};

} // namespace tessarin
