// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as the background bitmap, read directly
// and by Qt's BMP reader.

#include "fuzz/bitmapcheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString failure = tessarin::fuzz::checkBitmapBytes(bytes);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "bitmap check failed: %s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
