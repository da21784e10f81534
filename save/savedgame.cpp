// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/savedgame.h"

#include "game/error.h"
#include "save/boundedfile.h"
#include "save/textconv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace tessarin {

namespace {

const QByteArray kSection = QByteArrayLiteral("sets");

// The number behind a Base64 key; 0 when the key is missing or empty.
// Assigns only once the value has converted.
void readNumber(const IniFile &file, const char *key, std::int32_t &to)
{
    const QString text = file.readString(kSection, key, QString());
    to = text.isEmpty() ? 0 : strToInt(decodeBase64(text));
}

// Reads a grid key row by row into rows x cols cells. Each cell is stored as
// soon as its character converts, so a bad character leaves the cells before
// it loaded and those from it on as they were. Returns the padded text.
template <std::size_t N>
QString readGrid(const IniFile &file, const char *key, std::int32_t (&grid)[N][N], int rows)
{
    QString text = file.readString(kSection, key, QStringLiteral("0"));
    const qsizetype count = static_cast<qsizetype>(rows) * rows;
    if (text.size() < count)
        text += QString(count - text.size(), QLatin1Char('0'));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= rows; ++c)
            grid[r][c] = strToInt(QString(text.at((r - 1) * rows + (c - 1))));
    return text;
}

template <std::size_t N> QByteArray gridText(const std::int32_t (&grid)[N][N], int rows)
{
    QByteArray text;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= rows; ++c)
            text += QByteArray::number(grid[r][c]);
    return text;
}

} // namespace

SavedGame::SavedGame(QString path) : m_path(std::move(path)), m_file(m_path, sizeLimit) {}

bool SavedGame::load(GameState &s, const IniFile &file)
{
    readNumber(file, "dot1", s.maxscore);
    readNumber(file, "dot2", s.score);
    readGrid(file, "dot4", s.poligon, 10);
    readGrid(file, "dot5", s.fig, 3);
    // Only a padded text of exactly nine zeros means "no next figure"; ten zeros
    // load an empty next figure and keep the loaded current one.
    return readGrid(file, "dot6", s.fig2, 3) != QStringLiteral("000000000");
}

bool SavedGame::load(GameState &s)
{
    m_lastLoadFailed = true;
    m_keptAside = false;
    const BoundedRead read = m_file.read();
    const QString name = QString(m_path).replace(QLatin1Char('/'), QLatin1Char('\\'));
    switch (read.status) {
    case BoundedRead::Ok:
    case BoundedRead::Missing:
        break;
    case BoundedRead::TooLarge:
        throw Error(tr("Unable to read %1: the file is larger than 1 MiB").arg(name).toStdString());
    case BoundedRead::NotRegular:
        // A FIFO, a device (/dev/zero) or a folder: nothing is read from it,
        // and the player hears of it now rather than at the first save.
        //: %1 is a file name, %2 why it cannot be read.
        throw Error(tr("Unable to read %1: %2").arg(name, tr("not a regular file")).toStdString());
    case BoundedRead::Failed:
        //: %1 is a file name, %2 why it cannot be read.
        throw Error(
            tr("Unable to read %1: %2").arg(name, systemErrorText(read.error)).toStdString());
    }
    const bool nextSaved = load(s, IniFile(read.data));
    m_lastLoadFailed = false;
    return nextSaved;
}

QByteArray SavedGame::storedText(const QByteArray &old, const GameState &s)
{
    IniFile file(old);
    file.writeString(kSection, "dot1", encodeBase64(QString::number(s.maxscore)).toLatin1());
    file.writeString(kSection, "dot2", encodeBase64(QString::number(s.score)).toLatin1());
    file.writeString(kSection, "dot4", gridText(s.poligon, 10));
    file.writeString(kSection, "dot5", gridText(s.fig, 3));
    file.writeString(kSection, "dot6", gridText(s.fig2, 3));
    return file.text();
}

void SavedGame::store(const GameState &s)
{
    m_lastErrorText.clear();
    if (const int refusal = m_file.writeRefusal())
        throwWriteError(refusal);

    // The other lines of the file are kept, so it must be read whole first.
    const BoundedRead read = m_file.read();
    QByteArray old;
    switch (read.status) {
    case BoundedRead::Ok:
        old = read.data;
        if (m_lastLoadFailed && !m_keptAside)
            keepAside(&old);
        break;
    case BoundedRead::Missing:
        break;
    case BoundedRead::TooLarge:
        // Too large to keep its lines: the whole file goes aside, the game
        // starts a new one.
        keepAside(nullptr);
        m_keptAside = true;
        break;
    case BoundedRead::NotRegular:
        throwWriteError(QFileInfo(m_path).isDir() ? EISDIR : EINVAL);
    case BoundedRead::Failed:
        throwWriteError(read.error);
    }

    int error = 0;
    if (!m_file.replace(storedText(old, s), &error))
        throwWriteError(error);
    m_lastLoadFailed = false;
    m_keptAside = false;
}

void SavedGame::keepAside(const QByteArray *old)
{
    int error = 0;
    if (m_file.keepAside(old, &error).isEmpty()) {
        // The game matters more than the copy: the save goes on.
        //: %1 is a file name, %2 the system's reason.
        std::fprintf(stderr, "%s\n",
                     tr("Tessarin: the copy of %1 could not be kept (%2).")
                         .arg(m_path, systemErrorText(error))
                         .toLocal8Bit()
                         .constData());
        return;
    }
    m_keptAside = true;
}

QString SavedGame::fullPath() const
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(m_path));
}

void SavedGame::throwWriteError(int error)
{
    m_lastErrorText = systemErrorText(error);
    // The message names the file as the game always has: mms\set.ini.
    QString name = m_path;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    throw Error(QStringLiteral("Unable to write to %1").arg(name).toStdString());
}

} // namespace tessarin
