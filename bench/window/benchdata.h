// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tessarin::bench {

// Makes a private copy of the game's data folder (the bitmap and the sounds,
// and a saved game when `withSavedGame`) and makes it the working directory,
// as the game expects. Returns the folder; it is removed at exit.
QString enterDataCopy(bool withSavedGame);

// A saved game: a record, a score, a part-filled board, a current and a next
// figure; what the start-up measurements load.
QByteArray savedGameText();

} // namespace tessarin::bench
