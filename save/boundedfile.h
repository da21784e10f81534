// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tessarin {

// A data file read whole, within a bound. Only a regular file is read (a
// symbolic link counts as what it points to): a folder, a FIFO or a device is
// never opened for long and never read, so none can hang the game or fill its
// memory. Paths are handed to the system as the bytes QFile::encodeName gives.
struct BoundedRead
{
    enum Status
    {
        Ok,         // data holds the whole file
        Missing,    // no such file
        NotRegular, // a folder, FIFO, device or socket
        TooLarge,   // more than the bound
        Failed      // could not be opened or read; error holds errno
    };
    Status status = Missing;
    QByteArray data;
    int error = 0;
};

BoundedRead readBounded(const QString &path, qint64 limit);

// The system's text for an errno value ("Permission denied").
QString systemErrorText(int error);

} // namespace tessarin
