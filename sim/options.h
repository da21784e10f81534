// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tessarin::sim {

// A command line the tools cannot take; its text is the one line they print.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The value of `option`: a whole number from low to high, written whole.
inline std::uint64_t parseNumber(const std::string &option, const std::string &text,
                                 std::uint64_t low, std::uint64_t high)
{
    std::uint64_t value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        throw UsageError(option + " takes a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + text + "'");
    return value;
}

} // namespace tessarin::sim
