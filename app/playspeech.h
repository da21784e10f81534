// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"

#include <QCoreApplication>
#include <QString>

namespace tessarin {

// What a screen reader says about the play, as short sentences with the
// most important word first. The texts only: FigureInput decides when they
// are said and Accessibility::announce says them through the board.
class PlaySpeech
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::PlaySpeech)
public:
    // Where the figure stands with its image at `at` (the board rows and
    // columns its cells take) and what a drop there would do.
    static QString position(const Game &game, Point at);
    // A drop that placed the figure: points, lines and the new score.
    static QString placed(int lines, int points, int score);
    static QString refused();
    static QString backInTray();
    // A refresh that kept the game: its cost and the new score.
    static QString refreshed(int score);
    static QString levelChanged(int level, bool up);
    static QString newRecord(int record);
    // The figure to place and the next figure, in words.
    static QString figures(const Figure &figure, const Figure &next);
    // The hint's choice: a place (position() there) or a refresh.
    static QString hintPlace(const QString &position);
    static QString hintRefresh();
    static QString newGame();
    // The board row by row (key B).
    static QString boardRows(const Board &board);
    // Score, record and level (key S).
    static QString status(int score, int record, int level);
    // What the board says when the keyboard first comes to it.
    static QString keysHelp();

    // The brief lines: the change first, in a few words, no figures.
    static QString placedBrief(int lines, int points, int score);
    static QString refreshedBrief(int score);
    static QString levelChangedBrief(int level, bool up);
    static QString newRecordBrief();
    // The speech's detail, as the D key has just set it.
    static QString detailChanged(bool brief);
    // A lost game's last words, before what New GAME does.
    static QString finalScore(int score);
};

} // namespace tessarin
