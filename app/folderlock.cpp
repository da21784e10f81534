// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/folderlock.h"

#include <QDir>
#include <QMessageBox>

namespace tessarin {

FolderLock::FolderLock(const QString &folder)
    : m_folder(folder), m_lock(folder + QLatin1Char('/') + lockName())
{
    // Only a lock whose process is gone is stale, however old it is.
    m_lock.setStaleLockTime(0);
}

bool FolderLock::take()
{
    if (m_lock.tryLock(0))
        return true;
    if (m_lock.error() != QLockFile::LockFailedError)
        return true;
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(QDir(m_folder).absolutePath()));
    QMessageBox::warning(nullptr, QStringLiteral("Tessarin v1.2"),
                         tr("Tessarin is already running with the game in %1.\n"
                            "Only one copy at a time can play from a data folder.")
                             .arg(folder));
    return false;
}

} // namespace tessarin
