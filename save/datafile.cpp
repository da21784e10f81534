// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/datafile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

QString DataFile::problem(const BoundedRead &read) const
{
    switch (read.status) {
    case BoundedRead::Ok:
    case BoundedRead::Missing:
        return {};
    case BoundedRead::NotRegular:
        return tr("not a regular file");
    case BoundedRead::TooLarge:
        //: %1 is the largest size read, in bytes.
        return tr("larger than %1 bytes").arg(m_bound);
    case BoundedRead::Failed:
        return systemErrorText(read.error);
    }
    return {};
}

int DataFile::writeRefusal() const
{
    const QByteArray native = QFile::encodeName(m_path);
    struct stat st = {};
    if (::stat(native.constData(), &st) != 0)
        return errno == ENOENT ? 0 : errno;
    if (!S_ISREG(st.st_mode))
        return 0; // the caller decides what to do with what is not a file
    // The mode bits themselves are asked: access() says what the current
    // user may do, and root may write anything. A file made read-only is left
    // alone all the same, as the atomic rename would replace it unasked.
    if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return EACCES;
    if (::access(native.constData(), W_OK) != 0)
        return errno;
    return 0;
}

bool DataFile::replace(const QByteArray &text, int *error) const
{
    return AtomicFile::replace(m_path, text, m_write, error);
}

QString DataFile::keepAside(const QByteArray *text, int *error) const
{
    if (text)
        return AtomicFile::createNew(asidePath(), *text, error);
    return AtomicFile::moveToNew(m_path, asidePath(), error);
}

QStringList DataFile::removeStaleTemporaries(const QString &folder, const QStringList &names)
{
    QStringList removed;
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString base = QRegularExpression::escape(name);
        // mkstemp's six characters come from [A-Za-z0-9]. The earlier name
        // had no infix: six lower-case letters ("backup") are a name someone
        // chose, not one of ours.
        const QRegularExpression ours(
            QStringLiteral("^%1%2[A-Za-z0-9]{6}$")
                .arg(base, QRegularExpression::escape(QLatin1String(tempInfix))));
        const QRegularExpression earlier(
            QStringLiteral("^%1\\.(?![a-z]{6}$)[A-Za-z0-9]{6}$").arg(base));
        for (const QString &entry : entries) {
            if (!ours.match(entry).hasMatch() && !earlier.match(entry).hasMatch())
                continue;
            const QByteArray native = QFile::encodeName(dir.filePath(entry));
            struct stat st = {};
            // A link or anything but a regular file is not one of ours.
            if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            if (::unlink(native.constData()) == 0)
                removed << entry;
        }
    }
    return removed;
}

} // namespace tessarin
