// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/atomicfile.h"
#include "save/boundedfile.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tessarin {

// How the game treats every file it keeps in its data folder (the saved game,
// the best games, the history). Each file says only what is its own, its name
// and the largest size it is read at; the rest is the same for all:
//
// - It is read whole, and only while it is a regular file within its bound
//   (read()); a folder, a FIFO or a device is never read.
// - It is replaced in one step (replace()): the new text goes to a temporary
//   file beside it, which is flushed to disk before it is renamed over the
//   file. A file whose mode bits say read-only is never replaced, whoever the
//   game runs as (writeRefusal()).
// - A file that cannot be taken as it stands is kept aside before anything
//   replaces it, under <name>.bad, or .bad.1, .bad.2, ... when that is taken
//   (keepAside()); nothing kept aside is ever replaced. A file whose text was
//   read is copied aside (its text may still be updated in place); one that
//   could not be read as text (too large, unreadable, not a file) is moved
//   aside whole.
// - The reason a step failed is the system's text ("Permission denied").
class DataFile
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::DataFile)

public:
    DataFile(QString path, qint64 bound) : m_path(std::move(path)), m_bound(bound) {}

    const QString &path() const { return m_path; }
    qint64 bound() const { return m_bound; }
    QString asidePath() const { return m_path + QStringLiteral(".bad"); }

    BoundedRead read() const { return readBounded(m_path, m_bound); }
    // Why a read that did not give the file's text failed, in the player's
    // words; empty for Ok and Missing.
    QString problem(const BoundedRead &read) const;

    // 0 when the file may be replaced (or does not exist); otherwise the errno
    // value that says why not: EACCES for a file whose mode bits are all
    // read-only even to root, or what access() says for the current user.
    int writeRefusal() const;

    // The atomic replace. false with *error the errno value on failure; the
    // file is then as it was and no temporary file is left.
    bool replace(const QByteArray &text, int *error = nullptr) const;
    void setWriteStep(AtomicFile::WriteStep step) { m_write = std::move(step); }

    // Keeps a bad file aside: copies `text` (the file's text as read) when
    // given, or moves the file itself when not. The name used, or an empty
    // string with *error set.
    QString keepAside(const QByteArray *text, int *error = nullptr) const;

    // The part of a temporary file's name after the file's own name and before
    // the six random characters.
    static constexpr char tempInfix[] = ".tmp-";

    // Removes the temporary files a killed save left in `folder` beside any of
    // `names`: regular files named <name>.tmp-XXXXXX, or <name>.XXXXXX as
    // earlier versions named them. Only call it while holding the folder's
    // lock, so that no live copy is writing one. Returns the names removed.
    static QStringList removeStaleTemporaries(const QString &folder, const QStringList &names);

private:
    QString m_path;
    qint64 m_bound;
    AtomicFile::WriteStep m_write = &AtomicFile::writeAll;
};

} // namespace tessarin
