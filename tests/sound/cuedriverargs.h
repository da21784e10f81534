// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cuenames.h"

#include <QList>
#include <QStringList>
#include <QTextStream>

#include <optional>

// The command line both cue drivers (playcue, windowcue) take:
//   [--gate-off] [--wait MS] CUE...
// CUE is a cue name (Placement, SingleLine, ...), raised in the order given.
struct CueDriverArgs
{
    bool gate = true;  // false with --gate-off: the "Sound effects" box unticked
    int waitMs = 1500; // how long the driver stays up after raising the cues
    QList<tessarin::Cue> cues;
};

// `args` without the program name. An unknown argument is reported on standard
// error as "<program>: unknown argument ARG" and gives nothing; the driver then
// exits 2.
inline std::optional<CueDriverArgs> parseCueDriverArgs(QStringList args, const char *program)
{
    CueDriverArgs parsed;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--gate-off")) {
            parsed.gate = false;
        } else if (arg == QLatin1String("--wait") && !args.isEmpty()) {
            parsed.waitMs = args.takeFirst().toInt();
        } else if (const auto cue = cueByName(arg)) {
            parsed.cues.append(*cue);
        } else {
            QTextStream(stderr) << program << ": unknown argument " << arg << '\n';
            return std::nullopt;
        }
    }
    return parsed;
}
