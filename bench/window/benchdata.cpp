// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/benchdata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace tessarin::bench {

// Gives a bench its own working directory: enterDataCopy fills a temporary folder from the data
// files, puts savedGameText in its set.ini if asked, and then enters it. Failing to make the
// folder or write the saved game ends the process with code 2.
QByteArray savedGameText()
{
    return QByteArrayLiteral("[sets]\n"
                             "dot1=MTIz\n" // 123
                             "dot2=NDI=\n" // 42
                             "dot4=1100000000"
                             "1110000001"
                             "0000000000"
                             "0001100000"
                             "0000000000"
                             "0000000000"
                             "0000001000"
                             "0000001100"
                             "0000000000"
                             "1111000111\n"
                             "dot5=110100000\n"
                             "dot6=111010000\n");
}

QString enterDataCopy(bool withSavedGame)
{
    // Static, so the folder outlives the call. A further call makes its new folder first; the
    // assignment then deletes the earlier one.
    static std::unique_ptr<QTemporaryDir> dir;
    dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid() || !QDir(dir->path()).mkdir(QStringLiteral("mms"))) {
        qCritical("bench: cannot make a temporary data folder");
        std::exit(2);
    }
    const QDir from(QStringLiteral(TESSARIN_DATA_MMS));
    for (const QString &name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), dir->filePath(QStringLiteral("mms/") + name));
    if (withSavedGame) {
        // Comes after the copying: WriteOnly truncates, so this text replaces a set.ini copied
        // from the data.
        QFile ini(dir->filePath(QStringLiteral("mms/set.ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(savedGameText()) < 0) {
            qCritical("bench: cannot write the saved game");
            std::exit(2);
        }
    }
    QDir::setCurrent(dir->path());
    return dir->path();
}

} // namespace tessarin::bench
