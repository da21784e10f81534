// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QLockFile>
#include <QString>

namespace tessarin {

// One game per data folder: a lock file in it, held for the whole run. A lock
// left by a copy that crashed is found stale and taken over.
class FolderLock
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::FolderLock)

public:
    explicit FolderLock(const QString &folder);

    // Takes the lock. false when another running copy holds it; the player
    // has then been told, in a box naming the folder. A folder where no lock
    // can be made (missing, read-only) is played without one.
    bool take();
    // Lets the folder go (the program ends without destructors).
    void release() { m_lock.unlock(); }

    static QString lockName() { return QStringLiteral("tessarin.lock"); }

private:
    QString m_folder;
    QLockFile m_lock;
};

} // namespace tessarin
