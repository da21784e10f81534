#include "save/savedgame.h"

#include "game/error.h"
#include "save/textconv.h"

#include <QFile>
#include <QFileInfo>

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

SavedGame::SavedGame(QString path) : m_path(std::move(path)) {}

void SavedGame::load(Game &game, const IniFile &file)
{
    GameState &s = game.s;
    readNumber(file, "dot1", s.maxscore);
    readNumber(file, "dot2", s.score);
    readGrid(file, "dot4", s.poligon, 10);
    readGrid(file, "dot5", s.fig, 3);
    const QString next = readGrid(file, "dot6", s.fig2, 3);

    game.set_margins();
    game.view().draw_poligon();
    // Only a padded text of exactly nine zeros means "no next figure"; ten zeros
    // load an empty next figure and keep the loaded current one.
    if (next == QStringLiteral("000000000"))
        game.create_fig();
    else
        game.view().draw_fig();
    game.view().malpredfig();
    game.view().showScore(s.score);
    game.view().showRecord(s.maxscore);
    game.view().restLossPanel();
    game.view().setNewGameEnabled(false);
    s.fg1 = -1;
    s.fg2 = -1;
    game.checklevel();
}

void SavedGame::load(Game &game)
{
    m_lastLoadFailed = true;
    load(game, IniFile::fromFile(m_path));
    m_lastLoadFailed = false;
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
    QByteArray old;
    QFile file(m_path);
    const QFileInfo info(m_path);
    if (info.exists()) {
        // A read-only file is refused whoever we run as: the rename below
        // would replace it without asking. The mode bits themselves are asked
        // (WriteUser says what the current user, root too, may do).
        const auto writeBits =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        if (!(info.permissions() & writeBits) || !info.isWritable())
            throwWriteError();
        // The other lines of the file are kept, so it must be read whole first.
        if (!file.open(QIODevice::ReadOnly))
            throwWriteError();
        old = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throwWriteError();
        file.close();

        // The file that failed to load is kept beside it before it is replaced.
        if (m_lastLoadFailed && !AtomicFile::replace(m_path + QStringLiteral(".bad"), old))
            throwWriteError();
    }

    if (!AtomicFile::replace(m_path, storedText(old, s), m_writeStep))
        throwWriteError();
    m_lastLoadFailed = false;
}

void SavedGame::throwWriteError() const
{
    // The message names the file as the game always has: mms\set.ini.
    QString name = m_path;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    throw Error(QStringLiteral("Unable to write to %1").arg(name).toStdString());
}

} // namespace tessarin
