// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/gamehistory.h"

#include <QWidget>

namespace tessarin {

// The scores of the last games, painted: a bar a game (its peak score), the
// best so far as a line above them and the mean of the last ten as a second
// line. Colours come from the palette, sizes from the font, so a dark scheme
// and a scaled screen read as well as the default. It takes the focus, so a
// screen reader reaching it by Tab reads its description (the summary line).
class ScoreChart : public QWidget
{
    Q_OBJECT
public:
    explicit ScoreChart(QWidget *parent = nullptr);
    void setPoints(std::vector<HistoryStats::Point> points);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<HistoryStats::Point> m_points;
};

// Games by peak level: a bar a level, 0 to 12, its count above it.
class LevelBars : public QWidget
{
    Q_OBJECT
public:
    explicit LevelBars(QWidget *parent = nullptr);
    void setCounts(const std::array<std::int64_t, 13> &counts);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<std::int64_t, 13> m_counts{};
};

// The chart's colours on the palette's background: the bars a blend of text
// and background, the best line a blue and the mean line an orange, each
// darker on a light background and lighter on a dark one, so that every one
// stands out from the background (a dark scheme's own highlight may not).
struct ChartColours
{
    QColor background, text, grid, bars, best, mean;
};
ChartColours chartColours(const QPalette &palette);

} // namespace tessarin
