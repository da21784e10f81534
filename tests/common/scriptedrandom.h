// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/random.h"

#include <deque>
#include <random>
#include <stdexcept>

// Hands out scripted raw values (each must lie in [0, n)); once the script is
// used up it falls back to a seeded engine, so whole games stay repeatable.
class ScriptedRandom : public tessarin::Random
{
public:
    explicit ScriptedRandom(unsigned seed = 1) : m_engine(seed) {}

    std::deque<std::int32_t> script;
    int reseeds = 0;
    int draws = 0;

    void reseed() override { ++reseeds; }
    std::int32_t below(std::int32_t n) override
    {
        ++draws;
        if (!script.empty()) {
            const std::int32_t v = script.front();
            script.pop_front();
            if (v < 0 || v >= n)
                throw std::logic_error("scripted value outside [0, n)");
            return v;
        }
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(m_engine);
    }

private:
    std::mt19937 m_engine;
};
