// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/gamehistory.h"

#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>

namespace tessarin {

// The words of the statistics, shared by the dialog and `tessarin --stats`.
// Numbers and dates are written in the given locale.
struct StatsText
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::StatsText)

public:
    // One line that says how the player is doing: "Last 20 games: best 1,234,
    // mean 567, rising". The charts' text alternative.
    static QString summary(const HistoryStats &st, const QLocale &locale);
    // The numbers as (what, value) rows.
    static QList<QPair<QString, QString>> numbers(const HistoryStats &st, const QLocale &locale);
    // Games by peak level, as (level, games) rows for every level reached.
    static QList<QPair<QString, QString>> levels(const HistoryStats &st, const QLocale &locale);
    // The bar chart's text alternative: "Games by peak level: 0: 12, 1: 3".
    static QString levelSummary(const HistoryStats &st, const QLocale &locale);
    // Seconds as h:mm:ss, or m:ss under an hour.
    static QString duration(std::int64_t seconds);
    // What --stats prints: the summary line, the numbers and the levels.
    static QString plainText(const HistoryStats &st, const QLocale &locale);
    // What --stats --csv prints: a header line, then one line a game, oldest
    // first (names quoted as CSV quotes them).
    static QString csv(const GameHistory &history);
};

} // namespace tessarin
