// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/datafiles.h"

#include <QString>

namespace tessarin {

// `tessarin --scores`: the table in the file at path as text on standard
// output (a malformed file is reported on standard error and shows as an empty
// table). Needs no display and writes no file. Returns the exit status.
int printBestGames(const QString &path = QString::fromLatin1(datafiles::bestGames));
// `tessarin --stats`: the numbers of the history in the file at path (with
// `csv`, its games one line each) on standard output. Display-free, writes
// nothing. Returns the exit status.
int printStats(bool csv, const QString &path = QString::fromLatin1(datafiles::history));
// Whether the environment's locale (LC_ALL, LC_CTYPE, LANG) writes UTF-8.
bool localeIsUtf8();

} // namespace tessarin
