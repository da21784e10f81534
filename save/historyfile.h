// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/datafiles.h"
#include "save/gamehistory.h"
#include "save/keptfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

namespace tessarin {

// The history of games, beside the best games (mms/history.ini), kept as
// DataFile says every data file is. A text a person can read:
//
//   ; comment lines
//   [history]
//   version=1
//   earlier=<games>,<best>,<longest>,<refreshes>,<seconds>,<13 counts by level>
//   [games]                   one line a game, oldest first:
//   <serial>,<YYYY-MM-DD hh:mm:ss>,<score>,<peak>,<level>,<placements>,<lines>,
//       <refreshes>,<seconds>,<name>
//   [end]
//   games=<how many lines [games] holds>     always last, so a cut file is caught
//
// The name is the rest of the line, UTF-8, with "%", line ends and other
// control characters written as %XX. Every field must be there and in range;
// anything else makes the file malformed.
//
// Nothing here throws or stops the game. A missing file is an empty history;
// one that cannot be read or is malformed is reported once (standard error by
// default), the history starts empty, and the next store() keeps the file
// aside before it writes a good one; a failed store is reported once and
// leaves the file as it was.
class HistoryFile
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::HistoryFile)

public:
    static constexpr int version = 1;
    // Ten thousand games with the longest names take about 4.5 MiB.
    static constexpr qint64 maxSize = 8 * 1024 * 1024;

    using Reporter = KeptFile::Reporter;

    explicit HistoryFile(QString path = QString::fromLatin1(datafiles::history));

    using Status = KeptFile::Status;
    Status load(GameHistory &to);
    bool store(const GameHistory &history);

    static QByteArray text(const GameHistory &history);
    static std::optional<GameHistory> parse(const QByteArray &text, QString *why = nullptr);

    void setReporter(Reporter reporter) { m_file.setReporter(std::move(reporter)); }
    void setWriteStep(AtomicFile::WriteStep step) { m_file.setWriteStep(std::move(step)); }
    const QString &path() const { return m_file.path(); }
    const QString &loadProblem() const { return m_file.loadProblem(); }
    QString asidePath() const { return m_file.asidePath(); }

private:
    KeptFile m_file;
};

} // namespace tessarin
