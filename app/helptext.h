// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace tessarin {

// The rules of the game as the help panel shows them: eleven memo lines each,
// UTF-8, lines 2, 5, 8 and 10 empty.
extern const std::array<const char *, 11> englishHelp;
extern const std::array<const char *, 11> ukrainianHelp;

} // namespace tessarin
