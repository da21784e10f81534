// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/bestgames.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTableWidget;

namespace tessarin {

// "Best games": the table of the ten best results, one row a game (rank, name,
// score, level, placements, lines, date), the game that ended last marked
// ("▶" before its rank, bold). Never modal: the game goes on beside it.
// Ctrl+C copies the table as text.
class BestGamesDialog : public QDialog
{
    Q_OBJECT
public:
    // The longest name shown whole; longer names are cut and end in "…".
    static constexpr int nameLength = 24;

    explicit BestGamesDialog(QWidget *parent = nullptr);

    // Fills the rows from the table; `lastEnded` is the serial to mark.
    void setTable(const BestGames &table, std::int64_t lastEnded);

    QTableWidget *table() const { return m_table; }
    // The marked row (0-based), or -1.
    int markedRow() const { return m_marked; }

    // A name as it is shown: plain text, control and invisible formatting
    // characters as "�", cut to nameLength characters (whole graphemes).
    static QString displayName(const std::string &name);
    // The date column, to the minute, in the locale's short form
    // ("2025-03-07 18:04" in the C locale, "07.03.25 18:04" in Ukrainian).
    static QString displayDate(const LocalDateTime &t);
    // The table as plain text lines for a terminal, a header line first, the
    // game with serial `lastEnded` marked as in the dialog: by `marker`, "▶"
    // unless given (a terminal without Unicode gets an ASCII one).
    static QString plainText(const BestGames &table, std::int64_t lastEnded = 0,
                             const QString &marker = QStringLiteral("\u25B6"));
    // What Ctrl+C copies: plainText of what is shown.
    QString text() const { return plainText(m_shown, m_lastEnded); }

private:
    QTableWidget *m_table = nullptr;
    QLabel *m_empty = nullptr;
    int m_marked = -1;
    BestGames m_shown;
    std::int64_t m_lastEnded = 0;
};

} // namespace tessarin
