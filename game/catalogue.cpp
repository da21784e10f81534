// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/catalogue.h"

namespace tessarin {

namespace {

constexpr std::array<std::string_view, kCatalogueSize> kFigures = {
    "110110000", //  1: XX. XX. ...
    "100100100", //  2: X.. X.. X..
    "111000000", //  3: XXX ... ...
    "110000000", //  4: XX. ... ...
    "100100000", //  5: X.. X.. ...
    "100000000", //  6: X.. ... ...
    "110100000", //  7: XX. X.. ...
    "110010000", //  8: XX. .X. ...
    "010110000", //  9: .X. XX. ...
    "100110000", // 10: X.. XX. ...
    "100100110", // 11: X.. X.. XX.
    "111100000", // 12: XXX X.. ...
    "110010010", // 13: XX. .X. .X.
    "001111000", // 14: ..X XXX ...
    "111001000", // 15: XXX ..X ...
    "001011000", // 16: ..X .XX ...
    "100111000", // 17: X.. XXX ...
    "110100100", // 18: XX. X.. X..
    "110110110", // 19: XX. XX. XX.
    "111111000", // 20: XXX XXX ...
    "010110100", // 21: .X. XX. X..
    "110011000", // 22: XX. .XX ...
    "100110010", // 23: X.. XX. .X.
    "011110000", // 24: .XX XX. ...
    "111111111", // 25: XXX XXX XXX
    "100100111", // 26: X.. X.. XXX
    "001001111", // 27: ..X ..X XXX
    "111100100", // 28: XXX X.. X..
    "111001001", // 29: XXX ..X ..X
    "111010000", // 30: XXX .X. ...
    "010111000", // 31: .X. XXX ...
    "100110100", // 32: X.. XX. X..
    "010010010", // 33: .X. .X. .X.
    "111010010", // 34: XXX .X. .X.
    "010010111", // 35: .X. .X. XXX
    "100111100", // 36: X.. XXX X..
    "001111001", // 37: ..X XXX ..X
    "010111010", // 38: .X. XXX .X.
    "011010110", // 39: .XX .X. XX.
    "100111001", // 40: X.. XXX ..X
    "110010011", // 41: XX. .X. .XX
    "001111100", // 42: ..X XXX X..
    "111101000", // 43: XXX X.X ...
    "101111000", // 44: X.X XXX ...
    "110100110", // 45: XX. X.. XX.
    "110010110", // 46: XX. .X. XX.
    "111101101", // 47: XXX X.X X.X
    "101101111", // 48: X.X X.X XXX
    "111100111", // 49: XXX X.. XXX
    "111001111", // 50: XXX ..X XXX
    "111101111", // 51: XXX X.X XXX
    "110110100", // 52: XX. XX. X..
    "110110010", // 53: XX. XX. .X.
    "111110000", // 54: XXX XX. ...
    "110111000", // 55: XX. XXX ...
    "010110110", // 56: .X. XX. XX.
    "100110110", // 57: X.. XX. XX.
    "111011000", // 58: XXX .XX ...
    "011111000", // 59: .XX XXX ...
    "110111110", // 60: XX. XXX XX.
    "011111011", // 61: .XX XXX .XX
    "111111010", // 62: XXX XXX .X.
    "010111111", // 63: .X. XXX XXX
    "111111101", // 64: XXX XXX X.X
    "101111111", // 65: X.X XXX XXX
    "111110111", // 66: XXX XX. XXX
    "111011111", // 67: XXX .XX XXX
    "101111101", // 68: X.X XXX X.X
    "111010111", // 69: XXX .X. XXX
};

constexpr std::array<std::int32_t, 13> kDrawRange = {5,  10, 18, 24, 29, 33, 37,
                                                     42, 46, 50, 59, 63, 69};

constexpr std::array<std::int32_t, 12> kThresholds = {100,  300,   1000,  1500,  3000,  5000,
                                                      7000, 10000, 12000, 15000, 20000, 30000};

} // namespace

const std::array<std::string_view, kCatalogueSize> &catalogue()
{
    return kFigures;
}

std::int32_t draw_range(std::int32_t level)
{
    if (level < 0 || level > 12)
        return kCatalogueSize;
    return kDrawRange[static_cast<std::size_t>(level)];
}

std::int32_t level_for_score(std::int32_t score)
{
    std::int32_t level = 0;
    for (const std::int32_t threshold : kThresholds) {
        if (threshold <= score)
            ++level;
    }
    return level;
}

} // namespace tessarin
