// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tessarin::fuzz {

// Checks the settings file's text conversions on arbitrary bytes:
//   - Base64: the bytes read as UTF-8 text encode to the standard Base64 of
//     their UTF-8 form (no line breaks) and decode back to the same text;
//     the bytes read as Base64 data decode as the alphabet characters alone
//     would, the result re-encodes to a fixed point, and canonical data of
//     UTF-8 text encodes back to itself;
//   - the integer conversion accepts exactly -?[0-9]+ within 32 bits, with the
//     right value, and refuses everything else with its message;
//   - a 32-bit value taken from the first four bytes survives the record's way
//     through the file: decimal text, Base64 and back.
// Returns an empty string when all of it holds, else what broke.
QString checkTextConvBytes(const QByteArray &data);

} // namespace tessarin::fuzz
