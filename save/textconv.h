// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

namespace tessarin {

// The text conversions of the settings file.

// Base64 (standard alphabet, "=" padding, no line breaks) of the UTF-8 bytes of text.
QString encodeBase64(const QString &text);

// The UTF-8 text of Base64 data. Lenient: characters outside the alphabet
// (padding included) are skipped, so any text decodes to something; bytes
// that are not UTF-8 come back as U+FFFD.
QString decodeBase64(const QString &data);

// The integer of a decimal text: an optional "-" and one or more digits, within
// 32 bits. Anything else (empty text, spaces, "+", a hexadecimal form, a value
// out of range) throws tessarin::Error "'<text>' is not a valid integer value".
std::int32_t strToInt(const QString &text);

} // namespace tessarin
