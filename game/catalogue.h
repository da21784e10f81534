// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tessarin {

inline constexpr int kCatalogueSize = 69;

// The 69 figures, each as nine characters '0'/'1', row 1 columns 1..3, then
// row 2, then row 3. Figure number n is catalogue()[n - 1].
const std::array<std::string_view, kCatalogueSize> &catalogue();

// How many catalogue entries, counted from number 1, a draw may return at
// this level; 69 for any level outside 0..12.
std::int32_t draw_range(std::int32_t level);

// The level for a score: how many of the twelve thresholds (100 ... 30000)
// are less than or equal to it. Every negative score is level 0.
std::int32_t level_for_score(std::int32_t score);

} // namespace tessarin
