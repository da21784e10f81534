// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace tessarin {

// Asks "Quit without saving?" after a save failed again, with the system's
// reason and the file's full path. "Keep playing" is the default and answers
// Return and Escape. true: the player chose "Quit without saving".
bool askQuitWithoutSaving(QWidget *parent, const QString &reason, const QString &path);

} // namespace tessarin
