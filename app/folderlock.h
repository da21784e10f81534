// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/datafiles.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QString>

#include <functional>

namespace tessarin {

// One game per data folder: a lock file in it, held for the whole run.
//
// Only a lock naming a copy of the game that still runs on this machine keeps
// a start out. A lock that names nothing alive here (empty, garbled, a folder
// in its place, a process that is gone or is some other program) is taken
// over, or, where it cannot be removed, played past. A lock naming another
// machine (a data folder shared over the network) is the player's call: play
// anyway or quit. Where no lock can be made at all (a read-only folder), the
// game plays without one and says so once on standard error.
class FolderLock
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::FolderLock)

public:
    explicit FolderLock(const QString &folder);

    // Who holds the lock, as the questions put it to the player.
    enum class Holder
    {
        RunningHere, // a live copy on this machine: the start is refused
        OtherMachine // a copy on `host`: true from the question plays anyway
    };
    // Puts the question (or the refusal) to the player. `folder` is the data
    // folder's absolute path; `host` the other machine's name. The answer
    // counts only for OtherMachine. By default a message box.
    using Ask = std::function<bool(Holder holder, const QString &folder, const QString &host)>;
    void setAsk(Ask ask) { m_ask = std::move(ask); }
    // Where the one line about playing without a lock goes; standard error by
    // default.
    using Warn = std::function<void(const QString &line)>;
    void setWarn(Warn warn) { m_warn = std::move(warn); }

    // Takes the lock. false when the game must not start: a copy runs here, or
    // the player chose to quit. true otherwise, with or without the lock.
    bool take();
    // Whether take() got the lock (false: playing without one).
    bool held() const { return m_lock.isLocked(); }
    // Lets the folder go (the program ends without destructors).
    void release() { m_lock.unlock(); }

    static QString lockName() { return QString::fromLatin1(datafiles::lockName); }

    // Whether process `pid` on this machine runs the program `program` (the
    // file name a lock records), also when that file was replaced or removed
    // since it started. A process whose program cannot be told counts as
    // running it. (Where the file system keeps kernel locks, a live holder of
    // the lock is known without this.)
    static bool processRuns(qint64 pid, const QString &program);

private:
    // Removes what stands at the lock's place and takes it; true when held.
    // takenMeanwhile is set when a live process holds the file after all.
    bool takeOver(bool *takenMeanwhile);
    void playWithoutLock(const QString &why);
    // The data folder's absolute path, as messages name it.
    QString shownFolder() const;

    QString m_folder;
    QString m_path;
    QLockFile m_lock;
    Ask m_ask;
    Warn m_warn;
};

} // namespace tessarin
