// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/datafile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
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

namespace {

bool randomPart(std::string_view six)
{
    // mkstemp's six characters come from [A-Za-z0-9].
    return six.size() == 6 && std::all_of(six.begin(), six.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// Whether `entry` is a temporary file of ours beside `name`.
bool temporaryOf(std::string_view entry, std::string_view name)
{
    if (entry.size() <= name.size() + 1 || entry.substr(0, name.size()) != name)
        return false;
    const std::string_view rest = entry.substr(name.size());
    const std::string_view infix(DataFile::tempInfix);
    if (rest.substr(0, infix.size()) == infix && randomPart(rest.substr(infix.size())))
        return true;
    // The earlier name had no infix: six lower-case letters ("backup") are a
    // name someone chose, not one of ours.
    if (rest.front() != '.' || !randomPart(rest.substr(1)))
        return false;
    return !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

QStringList DataFile::removeStaleTemporaries(const QString &folder, const QStringList &names)
{
    // Plain readdir: this runs before the first frame, on every start.
    QStringList removed;
    const QByteArray dirName = QFile::encodeName(folder);
    DIR *dir = ::opendir(dirName.constData());
    if (!dir)
        return removed;
    std::vector<QByteArray> ours;
    for (const QString &name : names)
        ours.push_back(QFile::encodeName(name));
    while (const dirent *e = ::readdir(dir)) {
        const std::string_view entry(e->d_name);
        const bool match = std::any_of(ours.begin(), ours.end(), [&](const QByteArray &name) {
            return temporaryOf(entry, std::string_view(name.constData(), size_t(name.size())));
        });
        if (!match)
            continue;
        struct stat st = {};
        // A link or anything but a regular file is not one of ours.
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        if (::unlinkat(::dirfd(dir), e->d_name, 0) == 0)
            removed << QFile::decodeName(e->d_name);
    }
    ::closedir(dir);
    return removed;
}

} // namespace tessarin
