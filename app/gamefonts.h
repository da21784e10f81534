// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace tessarin {

// The window's fonts by their design family ("Tahoma", "Jokerman", "Segoe Print",
// "Sitka Text", "Rockwell Extra Bold", "Rockwell Condensed", "Ravie"), at a
// pixel size. Where the design family is installed it is asked for first (the
// substitute after it); otherwise the font asks for a free substitute with
// Cyrillic directly, so that the family that is not there costs no search of
// fontconfig's fallbacks: Wine's Tahoma, okolaks, Steve, PT Serif, Roboto Slab
// Bold, Roboto Slab at stretch 75, Comfortaa Bold. Wine's Tahoma is not known
// to fontconfig: the first call registers its file with the application (once
// per run).
class GameFonts
{
public:
    static QFont font(const QString &designFamily, int pixelSize, bool bold = false);

    // Where Wine's Tahoma is looked for.
    static QString tahomaFile();

private:
    static void registerTahoma();
};

} // namespace tessarin
