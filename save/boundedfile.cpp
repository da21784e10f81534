// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/boundedfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

// Reads a regular file in one pass and sorts what can go wrong into a status. The checks are made
// with fstat() on the open descriptor, not on the path, so they concern the very file that is then
// read. A failure part way drops the bytes already read, so data is filled only when the status is
// Ok.
BoundedRead readBounded(const QString &path, qint64 limit)
{
    BoundedRead r;
    // O_NONBLOCK: opening a FIFO that no one writes to returns at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.error = errno;
        r.status =
            r.error == ENOENT || r.error == ENOTDIR ? BoundedRead::Missing : BoundedRead::Failed;
        return r;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        r.error = errno;
        r.status = BoundedRead::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        r.status = BoundedRead::NotRegular;
    } else if (st.st_size > limit) {
        r.status = BoundedRead::TooLarge;
    } else {
        // The file may grow while it is read: never more than limit + 1 bytes.
        r.status = BoundedRead::Ok;
        // One byte more than the reported size leaves room for the read that finds the end: 100
        // bytes get a buffer of 101, the first read can bring 100 and the next returns 0.
        r.data.resize(static_cast<qsizetype>(st.st_size) + 1);
        qsizetype got = 0;
        for (;;) {
            if (got == r.data.size()) {
                // The buffer is full, so the file has grown. At limit + 1 bytes it is too large;
                // below that the buffer grows, but not past that size.
                if (got > limit) {
                    r.status = BoundedRead::TooLarge;
                    r.data.clear();
                    break;
                }
                r.data.resize(std::min<qsizetype>(limit + 1, got * 2 + 4096));
            }
            const ssize_t n =
                ::read(fd, r.data.data() + got, static_cast<size_t>(r.data.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                r.error = errno;
                r.status = BoundedRead::Failed;
                r.data.clear();
                break;
            }
            if (n == 0) {
                r.data.truncate(got);
                break;
            }
            got += n;
        }
    }
    ::close(fd);
    return r;
}

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace tessarin
