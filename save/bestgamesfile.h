// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/datafiles.h"
#include "game/bestgames.h"
#include "save/atomicfile.h"
#include "save/keptfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tessarin {

// A game being played, with the saved game's score its figures go with.
struct PairedGame
{
    RunningGame running;
    std::int32_t score = 0;

    friend bool operator==(const PairedGame &, const PairedGame &) = default;
};

// What the file of best games holds: the table, the figures of the game being
// played, and which game ended last.
struct BestGamesRecord
{
    std::vector<GameRecord> rows; // in table order
    RunningGame running;
    std::int64_t lastEnded = 0;
    // The saved game's score when these figures were stored: the figures
    // belong to the saved game only while its score is still this.
    std::int32_t score = 0;
    // The figures that go with the saved game on disk when it is not (yet)
    // the one above: the file is written before the saved game, so a close
    // that ends before the saved game is replaced leaves these to go on with.
    std::optional<PairedGame> saved;

    friend bool operator==(const BestGamesRecord &, const BestGamesRecord &) = default;
};

// The file of best games, beside the saved game (mms/best.ini), an INI text of
// our own:
//
//   [saved]                   only while the saved game on disk is an
//   serial=, name=, ...       earlier state of the game: its figures, as [game]
//   [best]
//   rows=2                    how many rows follow, 0..10
//   row1=<serial>,<peak>,<level>,<placements>,<lines>,<YYYY-MM-DD hh:mm:ss>,<name>
//   row2=...
//   [game]                    the game being played
//   serial=, name=, peak=, level=, placements=, lines=, score=, last=,
//   refreshes=, played=       (seconds; missing in a file of an earlier version: 0)
//   ended=0 or 1              always the last line, so a cut file is caught
//
// Names are Base64 of their UTF-8 text, whatever they hold. Every key must be
// there and every value in range; anything else makes the file malformed.
//
// Nothing here throws or stops the game: a missing file is an empty table; a
// file that cannot be read or is malformed is reported once (through the
// reporter, standard error by default), the table starts empty, and the next
// store() first keeps it aside as DataFile does (<path>.bad, <path>.bad.1, ...)
// and then writes a good one; a store that fails is reported once and leaves
// the file as it was.
class BestGamesFile
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::BestGamesFile)

public:
    // Larger files are not read (ten full-length names take well under this).
    static constexpr qint64 maxSize = 4 * 1024 * 1024;

    using Reporter = KeptFile::Reporter;

    explicit BestGamesFile(QString path = QString::fromLatin1(datafiles::bestGames));

    using Status = KeptFile::Status;
    // Reads the file into `to` (left empty unless Loaded).
    Status load(BestGamesRecord &to);

    // Writes `record` in one step. Returns whether the file now holds it.
    bool store(const BestGamesRecord &record);

    // The text of a record, and the record of a text (nullopt and the reason
    // when malformed).
    static QByteArray text(const BestGamesRecord &record);
    static std::optional<BestGamesRecord> parse(const QByteArray &text, QString *why = nullptr);

    void setReporter(Reporter reporter) { m_file.setReporter(std::move(reporter)); }
    const Reporter &reporter() const { return m_file.reporter(); }
    void setWriteStep(AtomicFile::WriteStep step) { m_file.setWriteStep(std::move(step)); }
    const QString &path() const { return m_file.path(); }
    // Why the last load() found the file bad ("" when it did not).
    const QString &loadProblem() const { return m_file.loadProblem(); }
    QString asidePath() const { return m_file.asidePath(); }

private:
    KeptFile m_file;
};

} // namespace tessarin
