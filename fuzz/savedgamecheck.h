// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tessarin::fuzz {

// Loads `text` as the settings file into a fresh game (a view that draws
// nothing, a fixed sequence of draws) and checks what must hold for any file:
//   - the load either succeeds or throws tessarin::Error with the conversion
//     message; nothing else escapes;
//   - after a successful load, the file the game writes over this text reads
//     back to the same record, score, board and figures (the figures are
//     exempt when the next one loaded empty: nine stored zeros mean "none");
//   - writing the same state over that written text changes nothing.
// Returns an empty string when all of it holds, else what broke.
QString checkSavedGameText(const QByteArray &text);

} // namespace tessarin::fuzz
