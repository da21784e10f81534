// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's lock: only a live copy of the game on this machine keeps a
// start out. Whatever else stands at the lock's place (a lock of a copy that
// died, an empty or garbled file, a folder, a process id now used by another
// program) is taken over or played past, and a lock of another machine is put
// to the player. The question is answered here by the test, so a wrong refusal
// fails at once. A copy that holds the lock while its program file is replaced
// or renamed runs in a child process started from a copy of this program. (A
// lock of the real program still running is played through the real program
// in program_start_test.sh.)
#include "app/folderlock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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
    void copyStartingThisMomentKeepsTheStartOut();
    void lockOfAnotherMachineIsThePlayersCall_data();
    void lockOfAnotherMachineIsThePlayersCall();
    void copyRunningFromAChangedProgramFileKeepsTheStartOut_data();
    void copyRunningFromAChangedProgramFileKeepsTheStartOut();
    void lockOfACopyThatDiedIsPlayedPastWhereItCannotBeRemoved();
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

// Modes of this program run as a child: `--hold-lock FOLDER` takes the folder
// as the game does, `--write-lock FOLDER` writes a lock file naming itself
// without the kernel lock that QLockFile keeps (a file system that has none);
// both say "ready" and wait for standard input to close. `--take-lock FOLDER`
// takes it once and says what happened, a line for each question and warning.
int childMain(const QString &mode, const QString &folder)
{
    FolderLock lock(folder);
    QStringList said;
    lock.setAsk([&said](FolderLock::Holder holder, const QString &, const QString &) {
        said << (holder == FolderLock::Holder::RunningHere
                     ? QStringLiteral("asked: running here")
                     : QStringLiteral("asked: other machine"));
        return false;
    });
    lock.setWarn([&said](const QString &line) { said << QStringLiteral("warned: ") + line; });
    if (mode == QStringLiteral("--take-lock")) {
        const bool started = lock.take();
        said << (started ? (lock.held() ? QStringLiteral("took it") : QStringLiteral("played past"))
                         : QStringLiteral("refused"));
        std::printf("%s\n", qPrintable(said.join(QLatin1Char('\n'))));
        return 0;
    }
    if (mode == QStringLiteral("--hold-lock")) {
        if (!lock.take() || !lock.held())
            return 1;
    } else {
        QFile file(folder + QLatin1Char('/') + FolderLock::lockName());
        const QByteArray content =
            QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
            QSysInfo::machineHostName().toUtf8() + '\n';
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return 1;
        file.close();
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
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

void FolderLockTest::copyStartingThisMomentKeepsTheStartOut()
{
    // A copy that has made the lock file and is about to take its kernel lock
    // (a loaded machine may hold it there for a while): the file is empty and
    // free when this start looks. The copy takes the lock from a child.
    LockFixture f;
    QVERIFY(writeFile(f.lockPath, QByteArray()));
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const int fd = ::open(QFile::encodeName(f.lockPath).constData(), O_RDWR);
        ::usleep(150 * 1000);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
            ::_exit(1);
        const QByteArray text = QByteArray::number(qint64(::getpid())) + '\n';
        if (::write(fd, text.constData(), size_t(text.size())) != text.size())
            ::_exit(1);
        ::write(ready[1], "x", 1);
        ::pause(); // holds the lock until killed
        ::_exit(0);
    }
    ::close(ready[1]);
    QVERIFY(pid > 0);

    const bool started = f.lock.take();
    char c = 0;
    const bool childLocked = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    QVERIFY2(!started, "the lock of a copy that was starting was taken over");
    QVERIFY2(childLocked, "the starting copy could not take its lock");
    QCOMPARE(f.asked.size(), 1);
    QCOMPARE(f.asked.first().holder, FolderLock::Holder::RunningHere);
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

void FolderLockTest::copyRunningFromAChangedProgramFileKeepsTheStartOut_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("change");
    const QString kernel = QStringLiteral("--hold-lock");
    const QString fileOnly = QStringLiteral("--write-lock");
    QTest::newRow("unchanged") << kernel << "none";
    // What a package upgrade does: the new file renamed over the old one.
    QTest::newRow("replaced by an upgrade") << kernel << "replace";
    QTest::newRow("removed") << kernel << "remove";
    QTest::newRow("renamed") << kernel << "rename";
    // Without a kernel lock only the program's name tells.
    QTest::newRow("no kernel lock, replaced by an upgrade") << fileOnly << "replace";
    QTest::newRow("no kernel lock, removed") << fileOnly << "remove";
}

void FolderLockTest::copyRunningFromAChangedProgramFileKeepsTheStartOut()
{
    QFETCH(QString, mode);
    QFETCH(QString, change);
    LockFixture f;
    const QString bin = f.dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("/tessarin");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));

    QProcess copy;
    copy.start(program, {mode, f.folder});
    QVERIFY(copy.waitForStarted());
    const auto cleanup = qScopeGuard([&copy] {
        copy.closeWriteChannel();
        if (!copy.waitForFinished(5000))
            copy.kill();
        copy.waitForFinished();
    });
    QVERIFY(copy.waitForReadyRead(10000));
    QCOMPARE(copy.readLine().trimmed(), QByteArray("ready"));
    QFile lockFile(f.lockPath);
    QVERIFY(lockFile.open(QIODevice::ReadOnly));
    const QByteArray content = lockFile.readAll();
    lockFile.close();
    QVERIFY2(content.startsWith(QByteArray::number(copy.processId()) + "\ntessarin\n"),
             content.constData());

    if (change == QStringLiteral("replace")) {
        const QString fresh = program + QStringLiteral(".dpkg-new");
        QVERIFY(QFile::copy(program, fresh));
        QCOMPARE(
            ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(program).constData()),
            0);
    } else if (change == QStringLiteral("remove")) {
        QVERIFY(QFile::remove(program));
    } else if (change == QStringLiteral("rename")) {
        QVERIFY(QFile::rename(program, program + QStringLiteral(".old")));
    }

    QVERIFY2(!f.lock.take(), "a second copy took the folder of a running one");
    QCOMPARE(f.asked.size(), 1);
    QCOMPARE(f.asked.first().holder, FolderLock::Holder::RunningHere);
    QVERIFY(!f.lock.held());
    QVERIFY(lockFile.open(QIODevice::ReadOnly));
    QCOMPARE(lockFile.readAll(), content);
}

void FolderLockTest::lockOfACopyThatDiedIsPlayedPastWhereItCannotBeRemoved()
{
    // Qt takes a dead process's lock over by itself wherever it can remove
    // the file; in a folder the player cannot write, only the game's own
    // judgement of the dead owner lets the start go on.
    LockFixture f;
    const qint64 dead = lockAndDie(f.lockPath);
    QVERIFY(dead > 0);
    QFile::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                  QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(f.dir.path(), readOnly | QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(f.folder, readOnly));
    const auto writable = qScopeGuard(
        [&f, readOnly] { QFile::setPermissions(f.folder, readOnly | QFileDevice::WriteOwner); });

    // Root may remove anything; the player may not. The same steps as nobody.
    QStringList command;
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv is needed to act as a normal user");
        command << setpriv << QStringLiteral("--reuid=nobody") << QStringLiteral("--regid=nogroup")
                << QStringLiteral("--clear-groups");
    }
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--take-lock") << f.folder;
    QProcess child;
    child.start(command.takeFirst(), command);
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QStringList said =
        QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    QCOMPARE(said.size(), 2);
    QVERIFY2(said[0].startsWith(QStringLiteral("warned: tessarin: no lock can be made in ") +
                                QDir(f.folder).absolutePath()),
             qPrintable(said[0]));
    QVERIFY2(said[0].contains(QStringLiteral("cannot be removed")), qPrintable(said[0]));
    QCOMPARE(said[1], QStringLiteral("played past"));
    QCOMPARE(lockOwner(f.lockPath), dead);
}

int main(int argc, char *argv[])
{
    if (argc == 3 &&
        (qstrcmp(argv[1], "--hold-lock") == 0 || qstrcmp(argv[1], "--write-lock") == 0 ||
         qstrcmp(argv[1], "--take-lock") == 0)) {
        QCoreApplication app(argc, argv);
        return childMain(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    FolderLockTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "app_folder_lock.moc"
