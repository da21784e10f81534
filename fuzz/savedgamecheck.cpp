// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/savedgamecheck.h"

#include "game/error.h"
#include "game/game.h"
#include "game/nullview.h"
#include "save/inifile.h"
#include "save/savedgame.h"

#include <cstring>

namespace tessarin::fuzz {

namespace {

// Walks 0, 1, 2, ... modulo n: every draw is repeatable and the no-repeat
// loop of the generator always ends.
class CountingRandom final : public Random
{
public:
    void reseed() override {}
    std::int32_t below(std::int32_t n) override { return m_next++ % n; }

private:
    std::int32_t m_next = 0;
};

bool isEmptyFigure(const Figure &f)
{
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (f[r][c] != 0)
                return false;
    return true;
}

template <std::size_t N> bool sameGrid(const std::int32_t (&a)[N][N], const std::int32_t (&b)[N][N])
{
    return std::memcmp(a, b, sizeof a) == 0;
}

// What differs between the saved parts of two states, or an empty string.
QString savedDifference(const GameState &was, const GameState &now)
{
    QStringList diff;
    if (was.maxscore != now.maxscore)
        diff << QStringLiteral("record %1 -> %2").arg(was.maxscore).arg(now.maxscore);
    if (was.score != now.score)
        diff << QStringLiteral("score %1 -> %2").arg(was.score).arg(now.score);
    if (!sameGrid(was.poligon, now.poligon))
        diff << QStringLiteral("board");
    // An empty next figure is stored as nine zeros, which the next load takes
    // for "none" and answers with two fresh figures.
    if (!isEmptyFigure(was.fig2)) {
        if (!sameGrid(was.fig, now.fig))
            diff << QStringLiteral("current figure");
        if (!sameGrid(was.fig2, now.fig2))
            diff << QStringLiteral("next figure");
    }
    return diff.join(QStringLiteral(", "));
}

} // namespace

QString checkSavedGameText(const QByteArray &text)
{
    NullView view;
    CountingRandom random;

    Game game(view, random);
    game.s.step = 50;
    try {
        game.resumeLoaded(SavedGame::load(game.s, IniFile(text)));
    } catch (const Error &e) {
        // what() is a C string: a NUL in the offending text (from the file or
        // from Base64) ends the message there, so only its start is certain.
        const QString message = QString::fromUtf8(e.what());
        if (!message.startsWith(QLatin1Char('\'')))
            return QStringLiteral("load failed with an unexpected message: ") + message;
        return {};
    }

    const GameState loaded = game.s;
    const QByteArray written = SavedGame::storedText(text, loaded);

    Game reread(view, random);
    reread.s.step = 50;
    try {
        reread.resumeLoaded(SavedGame::load(reread.s, IniFile(written)));
    } catch (const Error &e) {
        return QStringLiteral("the written file does not load: ") +
               QString::fromStdString(e.what());
    }
    const QString diff = savedDifference(loaded, reread.s);
    if (!diff.isEmpty())
        return QStringLiteral("the written file reads back differently: ") + diff;

    if (SavedGame::storedText(written, loaded) != written)
        return QStringLiteral("writing the same state twice changes the file");
    return {};
}

} // namespace tessarin::fuzz
