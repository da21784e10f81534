// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/playspeech.h"

#include "app/accessibility.h"

#include <QStringList>

#include <algorithm>

namespace tessarin {

namespace {

struct Span
{
    int first = 11;
    int last = 0;
    void add(int band)
    {
        first = std::min(first, band);
        last = std::max(last, band);
    }
};

// "12 points", counted in the player's language.
QString pointsText(int points)
{
    //: Points a drop would win or has won, within a spoken line.
    return PlaySpeech::tr("%n points", nullptr, points);
}

} // namespace

QString PlaySpeech::position(const Game &game, Point at)
{
    const GameState &s = game.s;
    const BoardGeometry board = game.geometry();
    Span rows;
    Span columns;
    bool offBoard = false;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) {
            if (s.fig[a][b] != 1)
                continue;
            // The drop test's points: the middle of each cell of the image.
            const int row = board.rowAt(board.testPoint(a, at.top));
            const int column = board.columnAt(board.testPoint(b, at.left));
            if (row == 0 || column == 0)
                offBoard = true;
            else {
                rows.add(row);
                columns.add(column);
            }
        }
    if (rows.last == 0)
        return tr("Off the board");
    const QString rowText = rows.first == rows.last
                                ? tr("row %1").arg(rows.first)
                                : tr("rows %1 to %2").arg(rows.first).arg(rows.last);
    const QString columnText = columns.first == columns.last
                                   ? tr("column %1").arg(columns.first)
                                   : tr("columns %1 to %2").arg(columns.first).arg(columns.last);
    if (offBoard)
        //: Some cells of the figure are over the board (%1 rows, %2 columns), some not.
        return tr("Partly off the board, %1, %2").arg(rowText, columnText);
    const DropPreview drop = game.previewDrop(at.top, at.left);
    if (!drop.placement.fits)
        //: The figure cannot be dropped here: a board cell under it is taken.
        return tr("Blocked, %1, %2").arg(rowText, columnText);
    const int lines = drop.lines.count();
    if (lines == 0)
        //: The figure can be dropped here (%1 rows, %2 columns) for one point.
        return tr("Fits, %1, %2: 1 point").arg(rowText, columnText);
    if (lines == 1)
        //: The figure can be dropped here and would clear a line; %3 is the points ("12 points").
        return tr("Fits, %1, %2: clears 1 line, %3")
            .arg(rowText, columnText, pointsText(drop.points));
    //: The figure can be dropped here and would clear %n lines; %3 is the points ("12 points").
    return tr("Fits, %1, %2: clears %n lines, %3", nullptr, lines)
        .arg(rowText, columnText, pointsText(drop.points));
}

QString PlaySpeech::placed(int lines, int points, int score)
{
    if (lines == 0)
        return tr("Placed: 1 point, score %1.").arg(score);
    //: %1 is the points ("12 points"), %2 the score.
    if (lines == 1)
        return tr("Placed: 1 line cleared, %1, score %2.").arg(pointsText(points)).arg(score);
    //: %1 is the points ("12 points"), %2 the score.
    return tr("Placed: %n lines cleared, %1, score %2.", nullptr, lines)
        .arg(pointsText(points))
        .arg(score);
}

QString PlaySpeech::refused()
{
    //: A drop the rules did not take: the figure went back to the tray.
    return tr("Refused, back in the tray.");
}

QString PlaySpeech::backInTray()
{
    return tr("Back in the tray.");
}

QString PlaySpeech::refreshed(int score)
{
    return tr("Refreshed: minus 5 points, score %1.").arg(score);
}

QString PlaySpeech::levelChanged(int level, bool up)
{
    return up ? tr("Level up: %1 of 12.").arg(level) : tr("Level down: %1 of 12.").arg(level);
}

QString PlaySpeech::newRecord(int record)
{
    return tr("New record: %1.").arg(record);
}

QString PlaySpeech::figures(const Figure &figure, const Figure &next)
{
    return tr("Figure: %1. Next: %2.")
        .arg(Accessibility::figureWords(figure), Accessibility::figureWords(next));
}

QString PlaySpeech::hintPlace(const QString &position)
{
    //: %1 says where the figure now stands and what a drop there would do.
    return tr("Hint: %1. Enter drops it.").arg(position);
}

QString PlaySpeech::hintRefresh()
{
    return tr("Hint: the bot would refresh here: the next figure for 5 points.");
}

QString PlaySpeech::newGame()
{
    return tr("New game.");
}

QString PlaySpeech::boardRows(const Board &board)
{
    int filled = 0;
    QStringList rows;
    for (int a = 1; a <= BoardGeometry::rows; ++a) {
        QStringList columns;
        for (int b = 1; b <= BoardGeometry::columns; ++b)
            if (board[a][b] == 1)
                columns << QString::number(b);
        filled += int(columns.size());
        if (columns.isEmpty())
            rows << tr("Row %1 empty.").arg(a);
        else if (columns.size() == BoardGeometry::columns)
            rows << tr("Row %1 full.").arg(a);
        else
            //: %2 lists the filled columns of the row, as numbers.
            rows << tr("Row %1: %2.").arg(a).arg(columns.join(QStringLiteral(", ")));
    }
    const QString count =
        filled == 1 ? tr("Board, 1 cell filled.") : tr("Board, %n cells filled.", nullptr, filled);
    //: %1 is the count of filled cells, %2 the rows one after the other.
    return tr("%1 %2").arg(count, rows.join(QLatin1Char(' ')));
}

QString PlaySpeech::status(int score, int record, int level)
{
    return tr("Score %1, record %2, level %3 of 12.").arg(score).arg(record).arg(level);
}

QString PlaySpeech::keysHelp()
{
    return tr("Arrows move the figure, Enter drops it, R refreshes, H hints, B reads the "
              "board, S the score, F the figures, D brief or full speech.");
}

QString PlaySpeech::placedBrief(int lines, int points, int score)
{
    //: Brief: a drop that cleared nothing; %1 is the new score.
    if (lines == 0)
        return tr("Placed, 1 point, %1.").arg(score);
    //: Brief: %1 is the points ("12 points"), %2 the new score.
    if (lines == 1)
        return tr("Placed, 1 line, %1, %2.").arg(pointsText(points)).arg(score);
    //: Brief: %1 is the points ("12 points"), %2 the new score.
    return tr("Placed, %n lines, %1, %2.", nullptr, lines).arg(pointsText(points)).arg(score);
}

QString PlaySpeech::refreshedBrief(int score)
{
    //: Brief: %1 is the new score.
    return tr("Refreshed, minus 5, %1.").arg(score);
}

QString PlaySpeech::levelChangedBrief(int level, bool up)
{
    return up ? tr("Level up, %1.").arg(level) : tr("Level down, %1.").arg(level);
}

QString PlaySpeech::newRecordBrief()
{
    return tr("New record.");
}

QString PlaySpeech::detailChanged(bool brief)
{
    return brief ? tr("Brief speech.") : tr("Full speech.");
}

QString PlaySpeech::finalScore(int score)
{
    return tr("Game over, final score: %1.").arg(score);
}

} // namespace tessarin
