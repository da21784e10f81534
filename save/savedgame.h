#pragma once

#include "game/game.h"

#include <QString>

namespace tessarin {

// The saved game: record, score, board and both figures in the INI file at
// `path` (mms/set.ini relative to the working directory in the game).
class SavedGame
{
public:
    explicit SavedGame(QString path = QStringLiteral("mms/set.ini"));

    // The start-up load: reads the file into game.s and brings the view up to
    // date (board, figures, labels, loss panel at rest, level). Throws
    // tessarin::Error when a value does not convert; what was read so far stays.
    void load(Game &game);

    // The save at close: all five keys. Throws tessarin::Error
    // ("Unable to write to mms\set.ini") when the file cannot be written.
    void store(const GameState &s);

private:
    QString m_path;
};

} // namespace tessarin
