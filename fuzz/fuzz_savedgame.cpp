// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as the settings file, loaded into a game.

#include "fuzz/savedgamecheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString failure = tessarin::fuzz::checkSavedGameText(text);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "saved game check failed: %s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
