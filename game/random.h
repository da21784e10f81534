// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace tessarin {

// The generator behind every draw: reseeded at the start of each draw, then
// asked for integers uniform in [0, n). Tests script the raw values.
class Random
{
public:
    virtual ~Random() = default;
    virtual void reseed() = 0;
    virtual std::int32_t below(std::int32_t n) = 0; // n >= 1; result in [0, n)
};

// Production generator: reseeds from a high-resolution clock, so two draws in
// the same second still differ, and draws with the standard distributions.
class ClockRandom final : public Random
{
public:
    void reseed() override;
    std::int32_t below(std::int32_t n) override;

private:
    std::mt19937 m_engine;
};

// A repeatable generator for games played without a window (the simulator,
// the players' tests and benchmarks): seeded once, and the reseed at each
// draw does nothing, so a seed fixes every draw of a game.
class SeededRandom final : public Random
{
public:
    explicit SeededRandom(std::uint64_t seed);
    void reseed() override {}
    std::int32_t below(std::int32_t n) override;

private:
    std::mt19937_64 m_engine;
};

} // namespace tessarin
