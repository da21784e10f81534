// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's lock: a lock left behind by a copy that died is stale and
// taken over, whatever its age; the folder is then the new copy's. (A lock of
// a copy still running is played through the real program in the end-to-end
// scenarios.)
#include "app/folderlock.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

using tessarin::FolderLock;

class FolderLockTest : public QObject
{
    Q_OBJECT

private slots:
    void lockOfACopyThatDiedIsTakenOver();
    void lockIsHeldUntilReleased();
};

namespace {

// A child process takes the lock the way the game does and ends without
// letting it go, as a crash would. Its process id is returned.
qint64 lockAndDie(const QString &lockPath)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        QLockFile lock(lockPath);
        ::_exit(lock.tryLock(0) ? 0 : 1); // no destructor: the file stays
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? qint64(pid) : -1;
}

} // namespace

void FolderLockTest::lockOfACopyThatDiedIsTakenOver()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mms")));
    const QString folder = dir.filePath(QStringLiteral("mms"));
    const QString lockPath = folder + QLatin1Char('/') + FolderLock::lockName();
    const qint64 dead = lockAndDie(lockPath);
    QVERIFY(dead > 0);
    QVERIFY(QFile::exists(lockPath));
    // The left-over file names the dead copy.
    qint64 owner = 0;
    {
        QLockFile probe(lockPath);
        QVERIFY(probe.getLockInfo(&owner, nullptr, nullptr));
    }
    QCOMPARE(owner, dead);

    FolderLock lock(folder);
    QVERIFY(lock.take());
    {
        QLockFile probe(lockPath);
        QVERIFY(probe.getLockInfo(&owner, nullptr, nullptr));
    }
    QCOMPARE(owner, QCoreApplication::applicationPid());
    lock.release();
    QVERIFY(!QFile::exists(lockPath));
}

void FolderLockTest::lockIsHeldUntilReleased()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mms")));
    const QString folder = dir.filePath(QStringLiteral("mms"));
    FolderLock lock(folder);
    QVERIFY(lock.take());
    // Another taker in a live process finds it held, however long it waits
    // for it to go stale.
    QLockFile other(folder + QLatin1Char('/') + FolderLock::lockName());
    other.setStaleLockTime(0);
    QVERIFY(!other.tryLock(0));
    QCOMPARE(other.error(), QLockFile::LockFailedError);
    lock.release();
    QVERIFY(other.tryLock(0));
}

QTEST_MAIN(FolderLockTest)
#include "app_folder_lock.moc"
