// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's lock: only a live copy of the game on this machine keeps a
// start out. Whatever else stands at the lock's place (a lock of a copy that
// died, an empty or garbled file, a folder, a process id now used by another
// program) is taken over or played past, and a lock of another machine is put
// to the player. The question is answered here by the test, so a wrong refusal
// fails at once. (A lock of the real program still running, and a read-only
// folder as a normal user, are played through the real program in
// program_start_test.sh.)
#include "app/folderlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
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
    void lockNamingNothingAliveHereIsTakenOver_data();
    void lockNamingNothingAliveHereIsTakenOver();
    void folderInTheLocksPlaceIsPlayedPast();
    void liveCopyHereKeepsTheStartOut();
    void lockOfAnotherMachineIsThePlayersCall_data();
    void lockOfAnotherMachineIsThePlayersCall();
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

qint64 lockOwner(const QString &lockPath)
{
    qint64 owner = 0;
    QLockFile probe(lockPath);
    if (!probe.getLockInfo(&owner, nullptr, nullptr))
        return -1;
    return owner;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A data folder in a temporary folder, with a FolderLock on it whose question
// and standard-error line are recorded.
struct LockFixture
{
    struct Asked
    {
        FolderLock::Holder holder;
        QString folder;
        QString host;
    };

    LockFixture()
    {
        QDir(dir.path()).mkdir(QStringLiteral("mms"));
        lock.setAsk([this](FolderLock::Holder holder, const QString &f, const QString &host) {
            asked.append({holder, f, host});
            return playAnyway;
        });
        lock.setWarn([this](const QString &line) { warnings << line; });
    }

    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("mms"));
    QString lockPath = folder + QLatin1Char('/') + FolderLock::lockName();
    FolderLock lock{folder};
    QList<Asked> asked;
    QStringList warnings;
    bool playAnyway = false;
};

} // namespace

void FolderLockTest::lockOfACopyThatDiedIsTakenOver()
{
    LockFixture f;
    const qint64 dead = lockAndDie(f.lockPath);
    QVERIFY(dead > 0);
    QVERIFY(QFile::exists(f.lockPath));
    // The left-over file names the dead copy.
    QCOMPARE(lockOwner(f.lockPath), dead);

    QVERIFY(f.lock.take());
    QVERIFY(f.asked.isEmpty());
    QVERIFY(f.warnings.isEmpty());
    QCOMPARE(lockOwner(f.lockPath), QCoreApplication::applicationPid());
    f.lock.release();
    QVERIFY(!QFile::exists(f.lockPath));
}

void FolderLockTest::lockIsHeldUntilReleased()
{
    LockFixture f;
    QVERIFY(f.lock.take());
    // Another taker in a live process finds it held, however long it waits
    // for it to go stale.
    QLockFile other(f.lockPath);
    other.setStaleLockTime(0);
    QVERIFY(!other.tryLock(0));
    QCOMPARE(other.error(), QLockFile::LockFailedError);
    f.lock.release();
    QVERIFY(other.tryLock(0));
}

void FolderLockTest::lockNamingNothingAliveHereIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    // A power cut right after a start leaves an empty file.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbled") << QByteArrayLiteral("\x01\xfe garbage\nno pid here\n");
    QTest::newRow("pid zero") << QByteArray("0\ntessarin\n" + here + "\n");
    QTest::newRow("pid of nothing") << QByteArray("2147483646\ntessarin\n" + here + "\n");
    // "sleep" runs as that pid: alive, but not the game.
    QTest::newRow("pid alive, another program") << QByteArray("SLEEP\ntessarin\n" + here + "\n");
    QTest::newRow("no host named") << QByteArray("2147483646\ntessarin\n\n");
}

void FolderLockTest::lockNamingNothingAliveHereIsTakenOver()
{
    QFETCH(QByteArray, content);
    LockFixture f;
    QProcess sleeper;
    if (content.startsWith("SLEEP")) {
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(sleeper.waitForStarted());
        content.replace("SLEEP", QByteArray::number(sleeper.processId()));
    }
    QVERIFY(writeFile(f.lockPath, content));

    QVERIFY2(f.lock.take(), "the start was refused");
    if (!f.asked.isEmpty())
        QFAIL("the player was asked about a lock that names nothing alive");
    QVERIFY2(f.warnings.isEmpty(), qPrintable(f.warnings.join(QLatin1Char('\n'))));
    QVERIFY(f.lock.held());
    QCOMPARE(lockOwner(f.lockPath), QCoreApplication::applicationPid());
    sleeper.kill();
    sleeper.waitForFinished();
}

void FolderLockTest::folderInTheLocksPlaceIsPlayedPast()
{
    LockFixture f;
    QVERIFY(QDir().mkpath(f.lockPath + QStringLiteral("/inside")));
    QVERIFY(f.lock.take());
    QVERIFY(f.asked.isEmpty());
    QVERIFY(!f.lock.held());
    // Said once, naming the folder; the folder in the way is left as it is.
    QCOMPARE(f.warnings.size(), 1);
    QVERIFY2(f.warnings.first().contains(QDir(f.folder).absolutePath()),
             qPrintable(f.warnings.first()));
    QVERIFY(QFileInfo(f.lockPath + QStringLiteral("/inside")).isDir());
}

void FolderLockTest::liveCopyHereKeepsTheStartOut()
{
    // This test program stands for a copy of the game: its own pid and file
    // name, on this machine.
    LockFixture f;
    const QByteArray content =
        QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
        QSysInfo::machineHostName().toUtf8() + '\n';
    QVERIFY(writeFile(f.lockPath, content));
    QVERIFY(!f.lock.take());
    QCOMPARE(f.asked.size(), 1);
    QCOMPARE(f.asked.first().holder, FolderLock::Holder::RunningHere);
    QCOMPARE(f.asked.first().folder, QDir(f.folder).absolutePath());
    QVERIFY(!f.lock.held());
    QFile file(f.lockPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void FolderLockTest::lockOfAnotherMachineIsThePlayersCall_data()
{
    QTest::addColumn<bool>("playAnyway");
    QTest::newRow("quit") << false;
    QTest::newRow("play anyway") << true;
}

void FolderLockTest::lockOfAnotherMachineIsThePlayersCall()
{
    QFETCH(bool, playAnyway);
    LockFixture f;
    f.playAnyway = playAnyway;
    // The pid is alive here (this very process), which must not matter.
    const QByteArray content = QByteArray::number(QCoreApplication::applicationPid()) +
                               "\ntessarin\nlaptop-upstairs.example\n";
    QVERIFY(writeFile(f.lockPath, content));

    QCOMPARE(f.lock.take(), playAnyway);
    QCOMPARE(f.asked.size(), 1);
    QCOMPARE(f.asked.first().holder, FolderLock::Holder::OtherMachine);
    QCOMPARE(f.asked.first().host, QStringLiteral("laptop-upstairs.example"));
    QCOMPARE(f.asked.first().folder, QDir(f.folder).absolutePath());
    QVERIFY(f.warnings.isEmpty());
    QCOMPARE(f.lock.held(), playAnyway);
    if (playAnyway) {
        QCOMPARE(lockOwner(f.lockPath), QCoreApplication::applicationPid());
    } else {
        QFile file(f.lockPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

QTEST_MAIN(FolderLockTest)
#include "app_folder_lock.moc"
