// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/closeguard.h"

namespace tessarin {

// Counts failed closes in a row, which decides between the report and the question; saveNow
// neither reads nor changes that count.
bool CloseGuard::close(SavedGame &file, const GameState &s, const Report &report)
{
    try {
        file.store(s);
        m_failures = 0;
        return true;
    } catch (const std::exception &error) {
        // The count is tested before it grows, so only the first failure since a successful close
        // is reported.
        if (m_failures++ == 0) {
            report(error);
            return false;
        }
        // With no question set this is false and the window stays.
        return m_ask && m_ask(file.lastErrorText(), file.fullPath());
    }
}

bool CloseGuard::saveNow(SavedGame &file, const GameState &s, QString *why)
{
    try {
        file.store(s);
        return true;
    } catch (const std::exception &error) {
        if (why) {
            *why = QString::fromUtf8(error.what());
            if (!file.lastErrorText().isEmpty())
                *why += QStringLiteral(" (%1: %2)").arg(file.fullPath(), file.lastErrorText());
        }
        return false;
    }
}

} // namespace tessarin
