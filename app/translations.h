// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tessarin {

// The player's language for the program's own strings and for Qt's (the
// standard buttons, the command-line parser's complaints). The design's texts
// are never translated; everything else of ours goes through tr().
namespace Translations {

// Loads tessarin_<language>.qm for the first of the system's languages that
// has one (QLocale::system().uiLanguages(): LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), tessarin_en.qm when none has, from the first folder of `folders`
// that holds it, and Qt's own qtbase_<language>.qm for the same language.
// Needs a QCoreApplication; the translators are its children. Returns the
// language loaded ("uk", "en"), empty when no file was found.
QString install(const QStringList &folders);
// The same from the folders the program looks in.
QString install();

// Where the program looks: only inside itself (the resource :/translations),
// never on disk, so a damaged or foreign file cannot reach Qt's reader.
QStringList folders();

} // namespace Translations

} // namespace tessarin
