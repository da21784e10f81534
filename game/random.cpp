// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/random.h"

#include <chrono>

namespace tessarin {

void ClockRandom::reseed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto t = static_cast<std::uint64_t>(ticks);
    std::seed_seq seq{static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(t >> 32)};
    m_engine.seed(seq);
}

std::int32_t ClockRandom::below(std::int32_t n)
{
    std::uniform_int_distribution<std::int32_t> dist(0, n - 1);
    return dist(m_engine);
}

SeededRandom::SeededRandom(std::uint64_t seed) : m_engine(seed) {}

std::int32_t SeededRandom::below(std::int32_t n)
{
    // Plain modulo of a 64-bit draw: the bias is below 2^-57 for n <= 69, and
    // unlike the standard distributions the result is the same with any
    // standard library.
    return static_cast<std::int32_t>(m_engine() % static_cast<std::uint64_t>(n));
}

} // namespace tessarin
