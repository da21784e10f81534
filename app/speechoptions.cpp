// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/speechoptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace tessarin {

namespace {

// Empty means the next detail() reads the file.
std::optional<SpeechOptions::Detail> known;

const QString detailKey = QStringLiteral("speech/detail");
const QString brief = QStringLiteral("brief");
const QString full = QStringLiteral("full");

} // namespace

QString SpeechOptions::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tessarin/options.ini");
}

SpeechOptions::Detail SpeechOptions::detail()
{
    if (!known) {
        const QSettings file(path(), QSettings::IniFormat);
        // Only the exact word brief gives Brief; a missing key reads as an empty string and gives
        // Full.
        known = file.value(detailKey).toString() == brief ? Detail::Brief : Detail::Full;
    }
    return *known;
}

void SpeechOptions::setDetail(Detail detail)
{
    // Set before the file is touched, so a failed write leaves the choice standing.
    known = detail;
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QSettings file(path(), QSettings::IniFormat);
    file.setValue(detailKey, detail == Detail::Brief ? brief : full);
    file.sync();
}

void SpeechOptions::reload()
{
    // A choice that could not be written is lost here: detail() then returns what the file holds.
    known.reset();
}

} // namespace tessarin
