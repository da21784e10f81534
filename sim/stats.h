// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tessarin::sim {

// The two-sided 95 % quantile of Student's t distribution with `df` degrees
// of freedom (exact to three decimals from the usual tables up to 30, the
// Cornish-Fisher expansion beyond).
inline double t95(int df)
{
    static constexpr std::array<double, 30> table = {
        12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
        2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
        2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
    if (df < 1)
        return std::nan("");
    if (df <= 30)
        return table[static_cast<std::size_t>(df - 1)];
    const double z = 1.959964;
    const double d = df;
    return z + (z * z * z + z) / (4 * d) +
           (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * d * d);
}

// Mean, sample standard deviation and the 95 % confidence interval of the
// mean (Student's t); with one value the spread and interval are not known
// (NaN).
struct MeanSpread
{
    double mean = 0, sd = 0, low = 0, high = 0;
};

inline MeanSpread mean_spread(const std::vector<double> &values)
{
    MeanSpread m;
    const double n = static_cast<double>(values.size());
    if (values.empty())
        return m;
    double sum = 0;
    for (const double v : values)
        sum += v;
    m.mean = sum / n;
    if (values.size() < 2) {
        m.sd = m.low = m.high = std::nan("");
        return m;
    }
    double squares = 0;
    for (const double v : values)
        squares += (v - m.mean) * (v - m.mean);
    m.sd = std::sqrt(squares / (n - 1));
    const double half = t95(static_cast<int>(values.size()) - 1) * m.sd / std::sqrt(n);
    m.low = m.mean - half;
    m.high = m.mean + half;
    return m;
}

// A share of `hits` in `n` trials with its 95 % Wilson score interval, which
// stays inside 0..1 and is sound at 0 and n hits.
struct Share
{
    double share = 0, low = 0, high = 0;
};

inline Share wilson(int hits, int n)
{
    Share s;
    if (n <= 0)
        return s;
    const double z = 1.959964, p = static_cast<double>(hits) / n, nn = n;
    const double centre = (p + z * z / (2 * nn)) / (1 + z * z / nn);
    const double half = z / (1 + z * z / nn) * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn));
    s.share = p;
    s.low = std::max(0.0, centre - half);
    s.high = std::min(1.0, centre + half);
    return s;
}

} // namespace tessarin::sim
