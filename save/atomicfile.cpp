// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/atomicfile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

namespace {

// The mode a new file gets: rw for all, less the umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Runs the write step on an open descriptor and flushes it; the descriptor
// stays open. false with errno-like *error on failure.
bool writeThrough(int fd, const QByteArray &text, const AtomicFile::WriteStep &write, int &error)
{
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        error = EIO;
        return false;
    }
    errno = 0;
    // The write step may leave the text in the device's buffer: flush it here
    // and look at the result.
    if (!write(out, text) || !out.flush()) {
        error = errno ? errno : EIO;
        return false;
    }
    return true;
}

bool syncAndClose(int fd, int &error)
{
    bool ok = AtomicFile::systemCalls().fsync(fd) == 0;
    if (!ok)
        error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok;
}

QByteArray numbered(const QByteArray &base, int n)
{
    return n == 0 ? base : base + '.' + QByteArray::number(n);
}

constexpr int maxNumbered = 1000;

} // namespace

AtomicFile::SystemCalls &AtomicFile::systemCalls()
{
    static SystemCalls calls{&::fsync, &::rename};
    return calls;
}

bool AtomicFile::writeAll(QIODevice &out, const QByteArray &text)
{
    return out.write(text) == text.size();
}

bool AtomicFile::replace(const QString &path, const QByteArray &text, const WriteStep &write,
                         int *error)
{
    int dummy = 0;
    int &err = error ? *error : dummy;
    QByteArray target = QFile::encodeName(path);

    struct stat st = {};
    bool exists = ::lstat(target.constData(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        // Replace the file the link points to, not the link.
        char *real = ::realpath(target.constData(), nullptr);
        if (!real) {
            err = errno;
            return false;
        }
        target = QByteArray(real);
        std::free(real);
        exists = ::stat(target.constData(), &st) == 0;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }

    QByteArray temp = target + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        if (err != EACCES || !exists)
            return false;
        // In place: over the old text, then cut to length.
        const int direct = ::open(target.constData(), O_WRONLY | O_CLOEXEC);
        if (direct < 0) {
            err = errno;
            return false;
        }
        bool ok = writeThrough(direct, text, write, err);
        if (ok && ::ftruncate(direct, text.size()) != 0) {
            err = errno;
            ok = false;
        }
        if (!syncAndClose(direct, err))
            ok = false;
        return ok;
    }

    bool ok = writeThrough(fd, text, write, err);
    if (ok && ::fchmod(fd, exists ? (st.st_mode & 07777) : newFileMode()) != 0) {
        err = errno;
        ok = false;
    }
    if (!syncAndClose(fd, err))
        ok = false;
    if (ok && systemCalls().rename(temp.constData(), target.constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(temp.constData());
    return ok;
}

QString AtomicFile::createNew(const QString &path, const QByteArray &text, int *error)
{
    int dummy = 0;
    int &err = error ? *error : dummy;
    const QByteArray base = QFile::encodeName(path);
    for (int n = 0; n < maxNumbered; ++n) {
        const QByteArray name = numbered(base, n);
        // O_EXCL: an existing name, a dangling link too, is never opened.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            err = errno;
            return {};
        }
        const bool ok = writeThrough(fd, text, &AtomicFile::writeAll, err);
        if (!syncAndClose(fd, err) || !ok) {
            ::unlink(name.constData());
            return {};
        }
        return QFile::decodeName(name);
    }
    err = EEXIST;
    return {};
}

QString AtomicFile::moveToNew(const QString &from, const QString &path, int *error)
{
    int dummy = 0;
    int &err = error ? *error : dummy;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray base = QFile::encodeName(path);
    for (int n = 0; n < maxNumbered; ++n) {
        const QByteArray name = numbered(base, n);
        // A rename that never replaces an existing name. Not a hard link: the
        // system's link protection refuses to link a file of another owner
        // (one left by a run as root), and a folder cannot be linked at all.
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, name.constData(),
                        RENAME_NOREPLACE) == 0)
            return QFile::decodeName(name);
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS) {
            err = errno;
            return {};
        }
        // A file system without RENAME_NOREPLACE: look, then rename.
        struct stat st;
        if (::lstat(name.constData(), &st) == 0)
            continue;
        if (::rename(source.constData(), name.constData()) == 0)
            return QFile::decodeName(name);
        err = errno;
        return {};
    }
    err = EEXIST;
    return {};
}

} // namespace tessarin
