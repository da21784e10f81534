// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gameview.h"

#include <QString>

#include <optional>

// The seven cues in their order, each with the name the tests log and the
// cue drivers take on their command line.
constexpr tessarin::Cue allCues[] = {tessarin::Cue::Placement, tessarin::Cue::SingleLine,
                                     tessarin::Cue::MultiLine, tessarin::Cue::LevelUp,
                                     tessarin::Cue::LevelDown, tessarin::Cue::Refresh,
                                     tessarin::Cue::Loss};

inline QString cueName(tessarin::Cue cue)
{
    using tessarin::Cue;
    switch (cue) {
    case Cue::Placement:
        return QStringLiteral("Placement");
    case Cue::SingleLine:
        return QStringLiteral("SingleLine");
    case Cue::MultiLine:
        return QStringLiteral("MultiLine");
    case Cue::LevelUp:
        return QStringLiteral("LevelUp");
    case Cue::LevelDown:
        return QStringLiteral("LevelDown");
    case Cue::Refresh:
        return QStringLiteral("Refresh");
    case Cue::Loss:
        return QStringLiteral("Loss");
    }
    return {};
}

inline std::optional<tessarin::Cue> cueByName(const QString &name)
{
    for (tessarin::Cue cue : allCues)
        if (cueName(cue) == name)
            return cue;
    return std::nullopt;
}
