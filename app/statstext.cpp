// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/statstext.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace tessarin {

namespace {

QString trendWord(HistoryStats::Trend trend)
{
    switch (trend) {
    case HistoryStats::Trend::Rising:
        //: How the mean score of the last games goes.
        return StatsText::tr("rising");
    case HistoryStats::Trend::Falling:
        return StatsText::tr("falling");
    case HistoryStats::Trend::Steady:
        return StatsText::tr("steady");
    case HistoryStats::Trend::None:
        break;
    }
    return {};
}

QString count(const QLocale &locale, std::int64_t n)
{
    return locale.toString(qlonglong(n));
}

// To the minute, in the locale's short form; the C locale (no language
// chosen) keeps the form the file has.
QString date(const LocalDateTime &t, const QLocale &locale)
{
    const QDateTime when(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute));
    if (locale.language() == QLocale::C || !when.isValid())
        return QString::fromStdString(t.text()).left(16);
    return locale.toString(when, QLocale::ShortFormat);
}

} // namespace

QString StatsText::summary(const HistoryStats &st, const QLocale &locale)
{
    if (st.recentGames == 0)
        return tr("No game finished yet");
    //: %n is how many of the last games are meant; %1 the best score among
    //: them, %2 their mean score.
    QString text =
        tr("Last %n games: best %1, mean %2", nullptr, int(st.recentGames))
            .arg(count(locale, st.recentBest), count(locale, std::llround(st.recentMean)));
    const QString trend = trendWord(st.trend);
    if (!trend.isEmpty())
        //: The summary, then how the scores go ("rising").
        text = tr("%1, %2").arg(text, trend);
    return text;
}

QString StatsText::duration(std::int64_t seconds)
{
    const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

QList<QPair<QString, QString>> StatsText::numbers(const HistoryStats &st, const QLocale &locale)
{
    return {
        {tr("Games played"), count(locale, st.games)},
        //: The highest score a game reached.
        {tr("Best score"), count(locale, st.best)},
        {tr("Mean score of the last %n games", nullptr, int(st.recentGames ? st.recentGames : 20)),
         st.recentGames ? count(locale, std::llround(st.recentMean)) : QStringLiteral("\u2013")},
        //: The longest time one game was played, as h:mm:ss or m:ss.
        {tr("Longest game"), duration(st.longest)},
        {tr("Refreshes per game"), locale.toString(st.refreshesPerGame, 'f', 1)},
        //: When the last finished game ended.
        {tr("Last game ended"),
         st.lastEnded ? date(*st.lastEnded, locale) : QStringLiteral("\u2013")},
    };
}

QList<QPair<QString, QString>> StatsText::levels(const HistoryStats &st, const QLocale &locale)
{
    QList<QPair<QString, QString>> rows;
    for (std::size_t level = 0; level < st.byLevel.size(); ++level)
        if (st.byLevel[level] > 0)
            //: %1 is a level, 0 to 12.
            rows.append({tr("Level %1").arg(locale.toString(int(level))),
                         count(locale, st.byLevel[level])});
    return rows;
}

QString StatsText::levelSummary(const HistoryStats &st, const QLocale &locale)
{
    QStringList parts;
    for (std::size_t level = 0; level < st.byLevel.size(); ++level)
        if (st.byLevel[level] > 0)
            //: A level and how many games reached it as their highest.
            parts << tr("%1: %2").arg(locale.toString(int(level)),
                                      count(locale, st.byLevel[level]));
    if (parts.isEmpty())
        return tr("Games by peak level: none yet");
    //: %1 lists levels and their games.
    return tr("Games by peak level: %1").arg(parts.join(QStringLiteral(", ")));
}

QString StatsText::plainText(const HistoryStats &st, const QLocale &locale)
{
    QList<QPair<QString, QString>> rows = numbers(st, locale);
    const qsizetype numbersEnd = rows.size();
    rows += levels(st, locale);
    qsizetype width = 0;
    for (const auto &row : rows)
        width = std::max(width, row.first.size());
    QString text = summary(st, locale) + QLatin1String("\n\n");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i == numbersEnd)
            text += QLatin1Char('\n') + tr("Games by peak level:") + QLatin1Char('\n');
        text += rows[i].first.leftJustified(width + 2) + rows[i].second + QLatin1Char('\n');
    }
    return text;
}

QString StatsText::csv(const GameHistory &history)
{
    // The column names stay in English: a file for programs.
    QString text =
        QStringLiteral("serial,ended,name,score,peak,level,placements,lines,refreshes,seconds\n");
    for (const PlayedGame &g : history.games) {
        QString name = QString::fromStdString(g.name);
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        const auto n = [](std::int64_t v) { return QString::number(qlonglong(v)); };
        text += QStringList{n(g.serial),
                            QString::fromStdString(g.ended.text()),
                            QLatin1Char('"') + name + QLatin1Char('"'),
                            n(g.score),
                            n(g.peak),
                            n(g.level),
                            n(g.placements),
                            n(g.lines),
                            n(g.refreshes),
                            n(g.seconds)}
                    .join(QLatin1Char(',')) +
                QLatin1Char('\n');
    }
    return text;
}

} // namespace tessarin
