// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/savedgame.h"

#include <QString>

#include <exception>
#include <functional>

namespace tessarin {

// The save at close, made so that a save that cannot succeed never keeps the
// player from leaving. The first failed close is reported as any error is and
// the window stays. Every later close tries the save again; when that fails
// too, the player is asked whether to quit without saving.
class CloseGuard
{
public:
    using Report = std::function<void(const std::exception &error)>;
    // Asked after a repeated failure: the system's reason and the file's full
    // path. true: quit without saving.
    using Ask = std::function<bool(const QString &reason, const QString &path)>;

    // Whether the window may close: the game was saved, or the player chose
    // to quit without saving.
    bool close(SavedGame &file, const GameState &s, const Report &report);

    // One save with no question and no box (the end of a session, a signal).
    // false, with the reason in *why, when it failed.
    static bool saveNow(SavedGame &file, const GameState &s, QString *why);

    void setAsk(Ask ask) { m_ask = std::move(ask); }
    int failures() const { return m_failures; }

private:
    Ask m_ask;
    int m_failures = 0;
};

} // namespace tessarin
