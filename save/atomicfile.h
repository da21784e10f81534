// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace tessarin {

// Replaces a file's whole content in one step: the new text goes into a
// temporary file in the same folder (<name>.tmp-XXXXXX), is flushed to disk, and is renamed over
// the file. Until the rename the old file stays whole; a failure at any point
// leaves it untouched and no temporary file behind. The folder is never
// created. An existing file keeps its permissions; a symbolic link keeps
// pointing where it did and the file it points to is replaced.
//
// When no temporary file may be made beside an existing file (a folder the
// user may not write to, holding a file they may), the file is written in
// place instead: first the new text over the old, then cut to its length.
//
// Paths go to the system as the bytes QFile::encodeName gives, relative ones
// against the working directory as they stand: a folder whose name is not
// valid UTF-8 works like any other.
class AtomicFile
{
public:
    // Writes the text into the temporary file; false when the write failed.
    // Tests put a failing one in to stand for a full disk or an interrupted write.
    using WriteStep = std::function<bool(QIODevice &out, const QByteArray &text)>;

    static bool writeAll(QIODevice &out, const QByteArray &text);

    // true when path now holds text. On failure *error (when given) is the
    // errno value of the step that failed.
    static bool replace(const QString &path, const QByteArray &text,
                        const WriteStep &write = &AtomicFile::writeAll, int *error = nullptr);

    // Creates a new file named path, or path.1, path.2, ... (the first name
    // that is free), holding text. Never replaces or writes through an
    // existing name, a dangling link included. The name used, or an empty
    // string with *error set.
    static QString createNew(const QString &path, const QByteArray &text, int *error = nullptr);

    // Renames the file at `from` to path, path.1, ... as createNew names it,
    // never over an existing name. The name used, or an empty string.
    static QString moveToNew(const QString &from, const QString &path, int *error = nullptr);

    // The calls that make a replace durable, as the system's own by default.
    // Tests put recording ones in to see that the temporary file reaches the
    // disk before it is renamed over the file.
    struct SystemCalls
    {
        int (*fsync)(int fd);
        int (*rename)(const char *from, const char *to);
    };
    static SystemCalls &systemCalls();
};

} // namespace tessarin
