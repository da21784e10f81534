// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/statschart.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tessarin {

namespace {

// A round number at or above v for the top of the scale: 1, 2 or 5 times a
// power of ten.
std::int64_t niceCeiling(double v)
{
    // Small values, including the 0 of an empty chart, share a top of 10. This keeps zero away
    // from log10() and out of the divisor that scales the plot.
    if (v <= 10)
        return 10;
    // For 1234 the logarithm is about 3.09, so the magnitude is 1000; 1000 is too low and the next
    // step, 2000, becomes the top.
    const double magnitude = std::pow(10.0, std::floor(std::log10(v)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (step * magnitude >= v)
            return std::llround(step * magnitude);
    return std::llround(10 * magnitude);
}

bool darkBackground(const QPalette &palette)
{
    // Lightness runs from 0 to 255, so 128 splits the range in half.
    return palette.color(QPalette::Base).lightness() < 128;
}

} // namespace

ChartColours chartColours(const QPalette &palette)
{
    ChartColours c;
    c.background = palette.color(QPalette::Base);
    c.text = palette.color(QPalette::Text);
    // Mixes each channel linearly: a share of 0 gives the background and 1 the text colour. Black
    // text on white with 0.25 gives a light grey at 0.75 in every channel.
    const auto blend = [&](double share) {
        return QColor::fromRgbF(
            float(c.text.redF() * share + c.background.redF() * (1 - share)),
            float(c.text.greenF() * share + c.background.greenF() * (1 - share)),
            float(c.text.blueF() * share + c.background.blueF() * (1 - share)));
    };
    c.grid = blend(0.25);
    c.bars = blend(0.4);
    const bool dark = darkBackground(palette);
    c.best = dark ? QColor(0x7A, 0xC0, 0xFF) : QColor(0x1A, 0x4F, 0xA0);
    c.mean = dark ? QColor(0xFF, 0xB3, 0x47) : QColor(0xB3, 0x4A, 0x00);
    return c;
}

ScoreChart::ScoreChart(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ScoreChart::setPoints(std::vector<HistoryStats::Point> points)
{
    // update() only schedules a repaint, so the points must be in place for the paintEvent() that
    // follows later.
    m_points = std::move(points);
    update();
}

QSize ScoreChart::sizeHint() const
{
    const int em = fontMetrics().height();
    return {em * 30, em * 14};
}

// Later drawing covers earlier drawing, so the order matters: background, legend, scale, bars, and
// the two lines last so that the bars don't hide them.
void ScoreChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ChartColours colours = chartColours(palette());
    p.fillRect(rect(), colours.background);
    const QFontMetrics fm = fontMetrics();
    const int em = fm.height();
    const QColor &text = colours.text;
    const QColor &bars = colours.bars;
    const QColor &best = colours.best;
    const QColor &mean = colours.mean;

    // The legend along the top.
    int x = em / 2;
    const int legendY = em / 2;
    // Captures x by reference and moves it past the swatch and its words, so successive calls
    // place their entries from left to right.
    const auto legend = [&](const QColor &c, const QString &what, bool bar) {
        if (bar)
            p.fillRect(QRect(x, legendY + em / 4, em, em / 2), c);
        else
            p.fillRect(QRect(x, legendY + em / 2 - 2, em, 4), c);
        x += em + em / 3;
        p.setPen(text);
        p.drawText(QPoint(x, legendY + fm.ascent()), what);
        x += fm.horizontalAdvance(what) + em;
    };
    legend(bars, tr("Score of a game"), true);
    legend(best, tr("Best so far"), false);
    legend(mean, tr("Mean of the last 10"), false);

    // The scale covers the peaks and the running best. The moving mean isn't part of this search,
    // so its line stays within the plot only while it doesn't exceed the resulting top.
    std::int32_t top = 0;
    for (const auto &pt : m_points)
        top = std::max(top, std::max(pt.peak, pt.runningBest));
    const std::int64_t scaleTop = niceCeiling(top);
    const QLocale locale;
    const QString topLabel = locale.toString(qlonglong(scaleTop));
    // The left margin follows the width of the top label, so larger scores push the plot to the
    // right instead of running into it.
    const int left = fm.horizontalAdvance(topLabel) + em;
    // With em at 12 the plot starts at y 30, below the legend, and is height() - 54 tall, which
    // leaves 24 pixels underneath for the caption.
    const QRect plot(left, legendY + 2 * em, width() - left - em, height() - legendY - 4 * em);
    if (plot.width() < 10 || plot.height() < 10)
        return;

    // The scale: 0, half and the top, with faint lines across.
    p.setPen(text);
    for (const int part : {0, 1, 2}) {
        // Multiplying before dividing keeps the halfway line: part / 2 on its own would be 0 for
        // part 1 in integer arithmetic. A top of 2000 gives the labels 0, 1000 and 2000.
        const int y = plot.bottom() - plot.height() * part / 2;
        const QString label = locale.toString(qlonglong(scaleTop * part / 2));
        p.drawText(QRect(0, y - em / 2, left - em / 3, em), Qt::AlignRight | Qt::AlignVCenter,
                   label);
        p.setPen(QPen(colours.grid, 1, Qt::DotLine));
        p.drawLine(plot.left(), y, plot.right(), y);
        // The next label needs the text colour again after the dotted grid pen.
        p.setPen(text);
    }
    //: Under the chart: how many games it shows, the oldest at the left.
    p.drawText(QRect(plot.left(), plot.bottom() + em / 3, plot.width(), em), Qt::AlignCenter,
               tr("The last %n games, oldest at the left", nullptr, int(m_points.size())));
    // Must return before the slot width below is divided by the number of points.
    if (m_points.empty()) {
        p.drawText(plot, Qt::AlignCenter, tr("No game finished yet"));
        return;
    }

    const double step = double(plot.width()) / double(m_points.size());
    // Widget coordinates grow downwards, so values are subtracted from the bottom. With a top of
    // 2000 and a plot 200 high, 1500 lies 150 pixels above the bottom.
    const auto yOf = [&](double v) { return plot.bottom() - v * plot.height() / double(scaleTop); };
    // A bar fills 70 percent of its slot, but never shrinks below one pixel, so a long history in
    // a narrow window still shows.
    const double barWidth = std::max(1.0, step * 0.7);
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        // The half step centres the bar in its slot: with slots 30 wide, the first centres lie 15
        // and 45 from the left. The lines use the same formula, so their points sit over the bars.
        const double cx = plot.left() + step * (double(i) + 0.5);
        const double y = yOf(m_points[i].peak);
        p.fillRect(QRectF(cx - barWidth / 2, y, barWidth, plot.bottom() - y), bars);
    }
    // The value argument picks the field to plot, so both lines share one mapping and pen width.
    const auto line = [&](const QColor &c, auto value) {
        QPainterPath path;
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            const QPointF pt(plot.left() + step * (double(i) + 0.5), yOf(value(m_points[i])));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.setPen(QPen(c, std::max(2.0, em / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    line(best, [](const HistoryStats::Point &pt) { return double(pt.runningBest); });
    line(mean, [](const HistoryStats::Point &pt) { return pt.movingMean; });
}

LevelBars::LevelBars(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void LevelBars::setCounts(const std::array<std::int64_t, 13> &counts)
{
    m_counts = counts;
    update();
}

QSize LevelBars::sizeHint() const
{
    const int em = fontMetrics().height();
    return {em * 30, em * 8};
}

void LevelBars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const ChartColours colours = chartColours(palette());
    p.fillRect(rect(), colours.background);
    const QFontMetrics fm = fontMetrics();
    const int em = fm.height();
    const QLocale locale;
    p.setPen(colours.text);
    p.drawText(QRect(em / 2, 0, width() - em, em * 3 / 2), Qt::AlignLeft | Qt::AlignVCenter,
               tr("Games by peak level"));
    // At least 1, so that the bar heights don't divide by zero when every count is 0.
    const std::int64_t most =
        std::max<std::int64_t>(1, *std::max_element(m_counts.begin(), m_counts.end()));
    // With em at 12 the title takes 18 pixels and the plot starts at 30. The 12 between them hold
    // the count above the tallest bar, and 18 below the plot hold the level numbers.
    const QRect plot(em / 2, em * 5 / 2, width() - em, height() - em * 5 / 2 - em * 3 / 2);
    if (plot.height() < 4)
        return;
    const double step = double(plot.width()) / 13.0;
    for (int level = 0; level < 13; ++level) {
        const std::int64_t n = m_counts[std::size_t(level)];
        // Heights are relative to the fullest level: if that has 8 games, a level with 2 gets a
        // quarter of the plot.
        const double h = double(plot.height()) * double(n) / double(most);
        const QRectF bar(plot.left() + step * level + step * 0.15, plot.bottom() - h, step * 0.7,
                         h);
        p.fillRect(bar, colours.best);
        p.setPen(colours.text);
        // An empty level shows no count, yet its level number is still drawn below, so the axis
        // stays complete.
        if (n > 0)
            p.drawText(QRectF(bar.left() - step * 0.15, bar.top() - em, step, em),
                       Qt::AlignHCenter | Qt::AlignBottom, locale.toString(qlonglong(n)));
        p.drawText(QRectF(plot.left() + step * level, plot.bottom() + em / 4, step, em),
                   Qt::AlignHCenter | Qt::AlignTop, locale.toString(level));
    }
}

} // namespace tessarin
