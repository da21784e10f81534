// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/plot.h"

#include "sim/stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace tessarin::sim {

namespace {

// Draws the peak scores of sets of games as SVG text, one histogram panel for each set, stacked
// downwards. peak_plot sorts a panel's peaks, widens their range to a rounded axis and then
// appends shapes in painting order, since later ones cover earlier ones. nice_step spaces the
// ticks of both axes and number_text writes the figures. The thresholds, indexed by level, have to
// stay equal to those in sim/main.cpp.
constexpr std::array<int, 13> kThresholds = {0,    100,   300,   1000,  1500,  3000, 5000,
                                             7000, 10000, 12000, 15000, 20000, 30000};

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` ticks.
double nice_step(double span, int ticks)
{
    // The span must be above 0, as its logarithm is taken. For 4740 and 6 ticks raw is 790 and
    // power 100; 500 is still too small, so the step is 1000.
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

std::string number_text(double v)
{
    char buf[32];
    const long long n = std::llround(v);
    std::snprintf(buf, sizeof buf, "%lld", n);
    std::string digits = buf;
    // Thousands separated by commas.
    std::string out;
    // The sign comes off before the grouping, or -123456 would turn into -,123,456.
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in 1234567
        // before i = 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

} // namespace

std::string peak_plot(const std::string &title, const std::vector<PlotPanel> &panels)
{
    const double W = 900, left = 70, right = 30, top = 78, panelH = 170, gap = 50, axisH = 40;
    const double plotW = W - left - right;
    // Each panel takes 260 units with its axis and the gap above it, which holds its heading; one
    // panel gives a height of 78 + 260 + 30 = 368.
    const double H = top + static_cast<double>(panels.size()) * (panelH + axisH + gap) + 30;
    static const char *const colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#8c564b"};

    std::string svg;
    // Every call of add reuses this buffer and cuts its piece at 767 characters.
    char buf[768];
    auto add = [&](const char *format, auto... args) {
        std::snprintf(buf, sizeof buf, format, args...);
        svg += buf;
    };
    add("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
        "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"13\">\n",
        W, H, W, H);
    // Appended directly, because add would read the percent signs as conversions.
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    add("<text x=\"%.0f\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Peak score a "
        "game</text>\n",
        left);
    add("<text x=\"%.0f\" y=\"44\" fill=\"#444\">%s</text>\n", left, title.c_str());
    add("<text x=\"%.0f\" y=\"62\" fill=\"#444\">Each panel has its own score axis. Bars: "
        "games a score band; black line: the mean; grey band: its 95 %% confidence "
        "interval.</text>\n",
        left);

    for (std::size_t p = 0; p < panels.size(); ++p) {
        const PlotPanel &panel = panels[p];
        const char *colour = colours[p % 5];
        const double y0 = top + static_cast<double>(p) * (panelH + axisH + gap) + gap;
        std::vector<double> peaks;
        for (const GameResult &g : panel.games)
            peaks.push_back(g.peak);
        // The steps below need at least one peak. The empty panel's place stays blank, as y0
        // follows from p.
        if (peaks.empty())
            continue;
        std::sort(peaks.begin(), peaks.end());
        const MeanSpread m = mean_spread(peaks);
        int lost = 0;
        for (const GameResult &g : panel.games)
            lost += g.lost ? 1 : 0;
        const Share l = wilson(lost, static_cast<int>(panel.games.size()));

        // The axis: the panel's own range, widened to whole ticks.
        double lo = peaks.front(), hi = peaks.back();
        // Equal peaks would give a span of 0, which nice_step cannot take. Peaks all at 250 become
        // 245 to 255, and with a step of 2 the axis runs from 244 to 256.
        if (hi - lo < 10) {
            lo -= 5;
            hi += 5;
        }
        const double step = nice_step(hi - lo, 6);
        lo = std::floor(lo / step) * step;
        hi = std::ceil(hi / step) * step;
        if (hi <= lo)
            hi = lo + step;
        auto xOf = [&](double v) { return left + plotW * (v - lo) / (hi - lo); };

        // Histogram: 40 bins over the axis.
        constexpr int bins = 40;
        std::array<int, bins> count{};
        for (const double v : peaks) {
            // On an axis from 0 to 5000 a bin is 125 wide. A peak of 5000 comes out as bin 40,
            // which the clamp moves into the last one, 39.
            int b = static_cast<int>((v - lo) / (hi - lo) * bins);
            count[static_cast<std::size_t>(std::clamp(b, 0, bins - 1))]++;
        }
        const int most = std::max(1, *std::max_element(count.begin(), count.end()));

        // Heading: the player, then its figures.
        const std::string heading =
            panel.player + ", " + number_text(static_cast<double>(panel.games.size())) + " games";
        char figures[256];
        // One game has no spread, so only its peak is shown. For an even count the median here is
        // the lower of the two middle peaks.
        if (peaks.size() >= 2)
            std::snprintf(figures, sizeof figures,
                          "mean peak %s (95%% CI %s to %s), sd %s, median %s; lost %.1f%% "
                          "(95%% CI %.1f to %.1f%%)",
                          number_text(m.mean).c_str(), number_text(m.low).c_str(),
                          number_text(m.high).c_str(), number_text(m.sd).c_str(),
                          number_text(peaks[(peaks.size() - 1) / 2]).c_str(), 100 * l.share,
                          100 * l.low, 100 * l.high);
        else
            std::snprintf(figures, sizeof figures, "peak %s", number_text(m.mean).c_str());
        add("<text x=\"%.0f\" y=\"%.1f\" font-size=\"14\" font-weight=\"bold\" "
            "fill=\"%s\">%s</text>\n",
            left, y0 - 26, colour, heading.c_str());
        add("<text x=\"%.0f\" y=\"%.1f\">%s</text>\n", left, y0 - 8, figures);

        // The confidence band and the thresholds go under the bars.
        add("<rect x=\"%.0f\" y=\"%.1f\" width=\"%.0f\" height=\"%.0f\" fill=\"#fafafa\" "
            "stroke=\"#999\"/>\n",
            left, y0, plotW, panelH);
        if (peaks.size() >= 2) {
            // The interval can reach past the axis, so it is clipped to the panel, and the band is
            // kept at least 1 unit wide to stay visible.
            const double a = xOf(std::max(lo, m.low)), b = xOf(std::min(hi, m.high));
            add("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.0f\" fill=\"#bbb\" "
                "opacity=\"0.6\"/>\n",
                a, y0, std::max(1.0, b - a), panelH);
        }
        double lastLabel = -1e9;
        for (std::size_t level = 1; level < kThresholds.size(); ++level) {
            const double t = kThresholds[level];
            // Thresholds on or outside the panel's edges are not drawn.
            if (t <= lo || t >= hi)
                continue;
            const double x = xOf(t);
            add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#777\" "
                "stroke-dasharray=\"4,3\"/>\n",
                x, y0, x, y0 + panelH);
            // Labels closer than 64 units would overlap, so only the line is drawn there. On an
            // axis from 0 to 5000, L1 is at 86 and labelled, L2 at 118 is not, and L3 at 230 is
            // again.
            if (x - lastLabel >= 64) {
                // Right of its line, or left of it near the panel's right edge.
                const bool before = x + 64 > left + plotW;
                add("<text x=\"%.1f\" y=\"%.1f\" fill=\"#555\" font-size=\"12\" "
                    "text-anchor=\"%s\">L%zu %s</text>\n",
                    before ? x - 3 : x + 3, y0 + 14, before ? "end" : "start", level,
                    number_text(t).c_str());
                lastLabel = x;
            }
        }
        for (int b = 0; b < bins; ++b) {
            if (count[static_cast<std::size_t>(b)] == 0)
                continue;
            const double bw = plotW / bins;
            // The tallest bar stops 24 units below the top, leaving room for the threshold labels.
            const double h = (panelH - 24) * count[static_cast<std::size_t>(b)] / most;
            add("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\" "
                "fill-opacity=\"0.75\"/>\n",
                left + b * bw + 0.5, y0 + panelH - h, bw - 1, h, colour);
        }
        add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"black\" "
            "stroke-width=\"2\"/>\n",
            xOf(m.mean), y0, xOf(m.mean), y0 + panelH);

        // Axes: games on the left, peak score below.
        const double countStep = std::max(1.0, nice_step(most, 3));
        for (double c = 0; c <= most; c += countStep) {
            const double y = y0 + panelH - (panelH - 24) * c / most;
            add("<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"black\"/>\n",
                left - 5, y, left, y);
            add("<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">%s</text>\n", left - 8, y + 4,
                number_text(c).c_str());
        }
        add("<text transform=\"translate(20 %.1f) rotate(-90)\" text-anchor=\"middle\">games"
            "</text>\n",
            y0 + panelH / 2);
        // Half a step of slack keeps the last tick even if the repeated adding has drifted
        // slightly above hi.
        for (double v = lo; v <= hi + step / 2; v += step) {
            const double x = xOf(v);
            add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"black\"/>\n", x,
                y0 + panelH, x, y0 + panelH + 5);
            add("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%s</text>\n", x,
                y0 + panelH + 19, number_text(v).c_str());
        }
        add("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" fill=\"#444\">peak score of a "
            "game</text>\n",
            left + plotW / 2, y0 + panelH + 35);
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace tessarin::sim
