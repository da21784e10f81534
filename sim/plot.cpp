// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace tessarin::sim {

namespace {

constexpr std::array<int, kLevels> kThresholds = {0,    100,   300,   1000,  1500,  3000, 5000,
                                                  7000, 10000, 12000, 15000, 20000, 30000};

std::string number_text(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", std::llround(v));
    std::string digits = buf;
    // Thousands separated by commas.
    std::string out;
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// Text for an SVG element: the characters XML gives a meaning escaped.
std::string escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// printf into a string; only ever called with a literal format.
template <typename... Args> std::string format(const char *f, Args... args)
{
    const int n = std::snprintf(nullptr, 0, f, args...);
    std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
    std::snprintf(out.data(), out.size() + 1, f, args...);
    return out;
}

struct Measure
{
    const char *title;
    const char *unit; // under the axis
    const std::array<double, kLevels> LevelFigures::*values;
    bool counts; // counts spread over decades: a scale of log(1 + v)
    bool share;  // 0 to 1, shown in per cent
};

constexpr Measure kMeasures[] = {
    {"Placements made at the level", "placements a game (scale of log 1+n)",
     &LevelFigures::placements, true, false},
    {"Refreshes made at the level", "refreshes a game (scale of log 1+n)", &LevelFigures::refreshes,
     true, false},
    {"Figures handed at the level that fit nowhere", "share of the figures handed there",
     &LevelFigures::stuck, false, true},
    {"Points a placement brings at the level", "points", &LevelFigures::pointsPerPlacement, false,
     false},
    {"Actions from reaching the level to reaching the next",
     "median actions of the games that left it (scale of log 1+n)", &LevelFigures::actionsToLeave,
     true, false},
};

const char *const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#8c564b"};
const char *const kMarks[] = {"circle", "square", "diamond", "triangle", "circle"};

std::string mark(std::size_t player, double x, double y, bool hollow)
{
    const char *colour = kColours[player % 5];
    const std::string fill = hollow ? "white" : colour;
    const std::string kind = kMarks[player % 5];
    if (kind == "square")
        return format("<rect x=\"%.1f\" y=\"%.1f\" width=\"8\" height=\"8\" fill=\"%s\" "
                      "stroke=\"%s\" stroke-width=\"1.5\"/>\n",
                      x - 4, y - 4, fill.c_str(), colour);
    if (kind == "diamond")
        return format("<path d=\"M%.1f %.1fl5 5l-5 5l-5 -5z\" fill=\"%s\" stroke=\"%s\" "
                      "stroke-width=\"1.5\"/>\n",
                      x, y - 5, fill.c_str(), colour);
    if (kind == "triangle")
        return format("<path d=\"M%.1f %.1fl5 9h-10z\" fill=\"%s\" stroke=\"%s\" "
                      "stroke-width=\"1.5\"/>\n",
                      x, y - 5, fill.c_str(), colour);
    return format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4.5\" fill=\"%s\" stroke=\"%s\" "
                  "stroke-width=\"1.5\"/>\n",
                  x, y, fill.c_str(), colour);
}

} // namespace

std::string level_plot(const std::string &title, const std::vector<PlayerLevels> &players)
{
    const double W = 900, left = 80, right = 30, panelH = 150, gap = 72;
    const double plotW = W - left - right;
    const double legendTop = 90;
    const double top = legendTop + 22.0 * static_cast<double>(players.size()) + 24;
    const double H = top + static_cast<double>(std::size(kMeasures)) * (panelH + gap) + 10;

    std::string svg = format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" "
                             "height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" "
                             "font-size=\"13\">\n",
                             W, H, W, H);
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += format("<text x=\"%.0f\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Each level, "
                  "player by player</text>\n",
                  left);
    svg +=
        format("<text x=\"%.0f\" y=\"44\" fill=\"#444\">%s</text>\n", left, escaped(title).c_str());
    svg += format("<text x=\"%.0f\" y=\"62\" fill=\"#444\">Figures over the games that reached "
                  "the level. A hollow mark: fewer than half of them went on to the next</text>\n",
                  left);
    svg += format("<text x=\"%.0f\" y=\"78\" fill=\"#444\">level; in the last panel such a "
                  "level is marked \"stays\" at the top: the wall.</text>\n",
                  left);

    // The legend: each player with its mean peak.
    for (std::size_t p = 0; p < players.size(); ++p) {
        const PlayerLevels &pl = players[p];
        const double y = legendTop + 22.0 * static_cast<double>(p) + 8;
        svg += format("<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"%s\" "
                      "stroke-width=\"2\"/>\n",
                      left, y, left + 30, y, kColours[p % 5]);
        svg += mark(p, left + 15, y, false);
        std::string peak = "mean peak " + number_text(pl.peak.mean);
        if (pl.games >= 2)
            peak +=
                " (95 % CI " + number_text(pl.peak.low) + " to " + number_text(pl.peak.high) + ")";
        svg += format("<text x=\"%.0f\" y=\"%.1f\"><tspan font-weight=\"bold\" "
                      "fill=\"%s\">%s</tspan>, %d games, %s</text>\n",
                      left + 40, y + 4, kColours[p % 5], escaped(pl.player).c_str(), pl.games,
                      peak.c_str());
    }

    auto xOf = [&](int level) { return left + plotW * (level + 0.5) / kLevels; };
    for (std::size_t m = 0; m < std::size(kMeasures); ++m) {
        const Measure &measure = kMeasures[m];
        const double y0 = top + static_cast<double>(m) * (panelH + gap) + 26;

        // The axis: from 0 to the largest value of any player.
        double most = 0;
        for (const PlayerLevels &pl : players)
            for (int level = 0; level < kLevels; ++level) {
                const double v = (pl.levels.*measure.values)[static_cast<std::size_t>(level)];
                if (std::isfinite(v))
                    most = std::max(most, v);
            }
        std::function<double(double)> scale;
        std::vector<double> ticks;
        if (measure.counts) {
            scale = [](double v) { return std::log10(1 + std::max(0.0, v)); };
            ticks.push_back(0);
            for (double t = 10; t < std::max(most, 1.0) * 10; t *= 10)
                ticks.push_back(t);
        } else {
            scale = [](double v) { return v; };
            const double highest = measure.share ? std::min(1.0, std::max(0.1, most)) : most;
            const double raw = std::max(highest, 1e-9) / 4;
            const double power = std::pow(10.0, std::floor(std::log10(raw)));
            double step = power * 10;
            for (const double k : {1.0, 2.0, 5.0})
                if (k * power >= raw) {
                    step = k * power;
                    break;
                }
            for (double t = 0; t <= highest + step * 0.999; t += step)
                ticks.push_back(t);
        }
        const double low = scale(ticks.front()), high = std::max(scale(ticks.back()), low + 1e-9);
        auto yOf = [&](double v) { return y0 + panelH - panelH * (scale(v) - low) / (high - low); };

        svg += format("<text x=\"%.0f\" y=\"%.1f\" font-size=\"14\" "
                      "font-weight=\"bold\">%s</text>\n",
                      left, y0 - 8, measure.title);
        svg += format("<rect x=\"%.0f\" y=\"%.1f\" width=\"%.0f\" height=\"%.0f\" "
                      "fill=\"#fafafa\" stroke=\"#999\"/>\n",
                      left, y0, plotW, panelH);
        for (const double t : ticks) {
            const double y = yOf(t);
            svg +=
                format("<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"#ddd\"/>\n",
                       left, y, left + plotW, y);
            const std::string label = measure.share                  ? number_text(100 * t) + " %"
                                      : t < 10 && t != std::floor(t) ? format("%.1f", t)
                                                                     : number_text(t);
            svg += format("<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">%s</text>\n", left - 6,
                          y + 4, label.c_str());
        }
        for (int level = 0; level < kLevels; ++level) {
            const double x = xOf(level);
            svg += format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%d</text>\n", x,
                          y0 + panelH + 16, level);
            svg += format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-size=\"10\" "
                          "fill=\"#666\">%s</text>\n",
                          x, y0 + panelH + 29,
                          number_text(kThresholds[static_cast<std::size_t>(level)]).c_str());
        }
        svg += format("<text x=\"%.0f\" y=\"%.1f\" fill=\"#444\" font-size=\"12\">level (score "
                      "it starts at) - %s</text>\n",
                      left, y0 + panelH + 45, measure.unit);

        // One line a player, broken where a level has no figure.
        for (std::size_t p = 0; p < players.size(); ++p) {
            const LevelFigures &f = players[p].levels;
            std::string path;
            bool open = false;
            const bool leaving = measure.values == &LevelFigures::actionsToLeave;
            for (int level = 0; level < kLevels; ++level) {
                const std::size_t l = static_cast<std::size_t>(level);
                const double v = (f.*measure.values)[l];
                // A level most games stay at has no time to leave it.
                if (!std::isfinite(v) || (leaving && f.reached[l] > 0 && !(f.left[l] >= 0.5))) {
                    open = false;
                    continue;
                }
                path += format("%s%.1f %.1f ", open ? "L" : "M", xOf(level), yOf(v));
                open = true;
            }
            if (!path.empty())
                svg += format("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"2\" "
                              "stroke-opacity=\"0.8\"/>\n",
                              path.c_str(), kColours[p % 5]);
            for (int level = 0; level < kLevels; ++level) {
                const std::size_t l = static_cast<std::size_t>(level);
                const double v = (f.*measure.values)[l];
                const bool stayed = f.reached[l] > 0 && !(f.left[l] >= 0.5);
                if (measure.values == &LevelFigures::actionsToLeave && stayed) {
                    // Most games that got here never left: the wall, at the top.
                    svg += mark(p, xOf(level), y0 + 8, true);
                    svg += format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" "
                                  "font-size=\"10\" fill=\"%s\">stays</text>\n",
                                  xOf(level), y0 + 8 + 14.0 + 10.0 * static_cast<double>(p),
                                  kColours[p % 5]);
                } else if (std::isfinite(v)) {
                    svg += mark(p, xOf(level), yOf(v), stayed);
                }
            }
        }
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace tessarin::sim
