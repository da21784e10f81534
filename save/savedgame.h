// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/datafiles.h"
#include "game/gamestate.h"
#include "save/atomicfile.h"
#include "save/datafile.h"
#include "save/inifile.h"

#include <QCoreApplication>
#include <QString>

namespace tessarin {

// The saved game: record, score, board and both figures in the INI file at
// `path` (mms/set.ini relative to the working directory in the game), kept
// as DataFile says every data file is.
//
// The file, section `sets`:
//   dot1  record, Base64 of its decimal text     (missing or empty: 0)
//   dot2  score, the same way                    (missing or empty: 0)
//   dot4  board, 100 digits row by row           (short: padded with "0")
//   dot5  current figure, 9 digits row by row    (short: padded with "0")
//   dot6  next figure, as dot5; nine zeros after padding mean "none"
class SavedGame
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::SavedGame)

public:
    explicit SavedGame(QString path = QString::fromLatin1(datafiles::savedGame));

    // The largest settings file read: the game writes a few hundred bytes.
    static constexpr qint64 sizeLimit = 1024 * 1024;

    // The start-up load: reads the file into s, nothing else (bringing the
    // window up to date is Game::resumeLoaded's). Returns whether the file
    // holds a next figure: false when dot6, padded, is exactly nine zeros.
    // Throws tessarin::Error when a value does not convert, or the file is
    // larger than sizeLimit; what was read so far stays, and the next store()
    // keeps the file aside first (path + ".bad", or ".bad.1", ... when taken).
    // A file that cannot be read, or anything but a regular file (a FIFO, a
    // device, a folder), throws before anything is read from it; a missing
    // file reads as an empty one.
    bool load(GameState &s);

    // The save at close: all five keys, the file replaced in one step, every
    // other line of it kept. Throws tessarin::Error ("Unable to write to
    // mms\set.ini") when the file cannot be written; the file is then as it
    // was, and lastErrorText() says why. Keeping a bad file aside never stops
    // the save.
    void store(const GameState &s);

    // The load on a file already read (no file access): steps, result and
    // failures as load(), without the memory of a failed load.
    static bool load(GameState &s, const IniFile &file);

    // The file's text after a store of s over `old`.
    static QByteArray storedText(const QByteArray &old, const GameState &s);

    // Whether the last load() failed and no store() has replaced the file since.
    bool lastLoadFailed() const { return m_lastLoadFailed; }

    // Replaces the step that writes the new text (tests make it fail).
    void setWriteStep(AtomicFile::WriteStep step) { m_file.setWriteStep(std::move(step)); }

    const QString &path() const { return m_path; }
    // The file's full path, for the player to find it.
    QString fullPath() const;
    // Why the last store() failed: the system's text ("Permission denied").
    QString lastErrorText() const { return m_lastErrorText; }

private:
    [[noreturn]] void throwWriteError(int error);
    // Copies `old` aside, or moves the file aside when it is null.
    void keepAside(const QByteArray *old);

    QString m_path;
    DataFile m_file;
    QString m_lastErrorText;
    bool m_lastLoadFailed = false;
    bool m_keptAside = false; // the file that failed to load has its copy
};

} // namespace tessarin
