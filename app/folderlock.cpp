// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/folderlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

namespace tessarin {

namespace {

bool askInABox(FolderLock::Holder holder, const QString &folder, const QString &host)
{
    const QString title = QStringLiteral("Tessarin v1.2");
    if (holder == FolderLock::Holder::RunningHere) {
        QMessageBox::warning(
            nullptr, title,
            QCoreApplication::translate("tessarin::FolderLock",
                                        "Tessarin is already running with the game in %1.\n"
                                        "Only one copy at a time can play from a data folder.")
                .arg(folder));
        return false;
    }
    QMessageBox box(QMessageBox::Warning, title,
                    QCoreApplication::translate("tessarin::FolderLock",
                                                "The game in %1 is in use on the computer %2.")
                        .arg(folder, host),
                    QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("lockedElsewhere"));
    box.setInformativeText(QCoreApplication::translate(
        "tessarin::FolderLock",
        "If Tessarin is still running there, playing here as well can lose the "
        "game of one of the two copies."));
    //: Button of the question whether to play although another computer holds the game
    QPushButton *play =
        box.addButton(QCoreApplication::translate("tessarin::FolderLock", "Play anyway"),
                      QMessageBox::AcceptRole);
    //: Button of the question whether to play although another computer holds the game
    QPushButton *quit = box.addButton(QCoreApplication::translate("tessarin::FolderLock", "Quit"),
                                      QMessageBox::RejectRole);
    box.setDefaultButton(quit);
    box.setEscapeButton(quit);
    box.exec();
    return box.clickedButton() == play;
}

// QLockFile keeps a kernel lock (flock) on its file for as long as it holds
// it, and the kernel lets that go when the holder ends, however it ends. So a
// kernel lock that cannot be had is the surest sign of a live holder: no pid
// reused by another program, and no program file renamed or replaced since,
// fools it. Files where the kernel keeps no such lock (some network file
// systems) answer Unknown.
enum class KernelLock
{
    Held,
    Free,
    Unknown
};

// An open descriptor of the regular file at path (never following a link, never
// waiting on a pipe in its place), closed when it goes.
class LockDescriptor
{
public:
    explicit LockDescriptor(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(),
                      O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY))
    {
        struct stat st = {};
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~LockDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockDescriptor(const LockDescriptor &) = delete;
    LockDescriptor &operator=(const LockDescriptor &) = delete;

    // Tries the kernel lock without waiting; a shared one only looks.
    KernelLock tryLock(int how) const
    {
        if (m_fd < 0)
            return KernelLock::Unknown;
        if (::flock(m_fd, how | LOCK_NB) == 0)
            return KernelLock::Free;
        return errno == EWOULDBLOCK ? KernelLock::Held : KernelLock::Unknown;
    }
    // Whether path still names the file this descriptor has open.
    bool stillAt(const QString &path) const
    {
        struct stat open = {};
        struct stat named = {};
        return m_fd >= 0 && ::fstat(m_fd, &open) == 0 &&
               ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
               open.st_dev == named.st_dev && open.st_ino == named.st_ino;
    }

private:
    int m_fd;
};

KernelLock kernelLockOf(const QString &path)
{
    return LockDescriptor(path).tryLock(LOCK_SH);
}

// A copy starting this very moment makes the lock file, then takes its kernel
// lock, then writes its name. Between the first two steps the file is empty
// and free: while it is so and young, it is given up to a second to be taken,
// rather than taken over from a copy that is only starting.
void waitWhileBeingMade(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    constexpr int stepMs = 10;
    for (int waited = 0; waited < 1000; waited += stepMs) {
        struct stat st = {};
        if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0 ||
            kernelLockOf(path) != KernelLock::Free)
            return;
        struct timespec now = {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const long long ageMs = (now.tv_sec - st.st_mtim.tv_sec) * 1000LL +
                                (now.tv_nsec - st.st_mtim.tv_nsec) / 1000000;
        if (ageMs >= 1000)
            return;
        ::usleep(stepMs * 1000);
    }
}

void warnOnStandardError(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

FolderLock::FolderLock(const QString &folder)
    : m_folder(folder), m_path(folder + QLatin1Char('/') + lockName()), m_lock(m_path),
      m_ask(askInABox), m_warn(warnOnStandardError)
{
    // Staleness is judged here, by who the lock names, never by its age.
    m_lock.setStaleLockTime(0);
}

bool FolderLock::processRuns(qint64 pid, const QString &program)
{
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    // The program file's name, as the lock records it; a process of another
    // user hides it, but not its short name (at most 15 bytes).
    QString exe = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
    // A program file replaced or removed while the process runs (a package
    // upgrade) still is the program the process runs; the kernel marks it so.
    const QString deleted = QStringLiteral(" (deleted)");
    if (exe.endsWith(deleted))
        exe.chop(deleted.size());
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName() == program;
    QFile comm(proc + QStringLiteral("comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return true;
    const QByteArray name = comm.readLine().trimmed();
    if (name.isEmpty())
        return true;
    return name == QFile::encodeName(program).left(15);
}

bool FolderLock::take()
{
    if (m_lock.tryLock(0))
        return true;
    if (m_lock.error() != QLockFile::LockFailedError) {
        // A missing data folder has its own word at the start.
        if (!QFileInfo(m_folder).isDir())
            return true;
        playWithoutLock(m_lock.error() == QLockFile::PermissionError
                            ? QCoreApplication::translate("tessarin::FolderLock",
                                                          "the folder cannot be written to")
                            : QCoreApplication::translate("tessarin::FolderLock",
                                                          "the lock file cannot be made"));
        return true;
    }
    qint64 pid = 0;
    QString host;
    QString program;
    const QString folder = shownFolder();
    waitWhileBeingMade(m_path);
    // Looked at before the file's text: a copy starting at this very moment
    // holds the kernel lock before it has written its name.
    const bool heldByALiveProcess = kernelLockOf(m_path) == KernelLock::Held;
    const bool readable = m_lock.getLockInfo(&pid, &host, &program);
    const bool here = host.isEmpty() || host == QSysInfo::machineHostName();
    if (here && (heldByALiveProcess || (readable && processRuns(pid, program)))) {
        m_ask(Holder::RunningHere, folder, host);
        return false;
    }
    if (!here && !m_ask(Holder::OtherMachine, folder, host))
        return false;
    // Nothing alive here holds the folder (or the player plays anyway).
    bool takenMeanwhile = false;
    if (takeOver(&takenMeanwhile))
        return true;
    if (takenMeanwhile && here) {
        m_ask(Holder::RunningHere, folder, host);
        return false;
    }
    playWithoutLock(QCoreApplication::translate("tessarin::FolderLock",
                                                "%1 is in the way and cannot be removed")
                        .arg(shownFolder() + QLatin1Char('/') + lockName()));
    return true;
}

QString FolderLock::shownFolder() const
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(m_folder).absolutePath()));
}

bool FolderLock::takeOver(bool *takenMeanwhile)
{
    const QFileInfo info(m_path);
    if (info.isDir() && !info.isSymLink())
        return false;
    // The file is removed only under its kernel lock, and only while the name
    // still is that file: a copy that took the folder a moment ago keeps it.
    const LockDescriptor stale(m_path);
    if (stale.tryLock(LOCK_EX) == KernelLock::Held) {
        *takenMeanwhile = true;
        return false;
    }
    if (info.isFile() && !info.isSymLink() && !stale.stillAt(m_path))
        return false;
    if (!QFile::remove(m_path))
        return false;
    return m_lock.tryLock(0);
}

void FolderLock::playWithoutLock(const QString &why)
{
    //: %1 is the data folder, %2 why no lock could be made there
    m_warn(QCoreApplication::translate(
               "tessarin::FolderLock",
               "tessarin: no lock can be made in %1 (%2); playing without one, so a "
               "second copy started from that folder is not kept out")
               .arg(shownFolder(), why));
}

} // namespace tessarin
