// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gamefonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace tessarin {

namespace {

struct Substitute
{
    const char *design;
    const char *family;
    QFont::Weight weight; // of the substitute; QFont::Normal keeps the asked weight
    int stretch;          // of the substitute; 0 keeps the font's own
};

const Substitute substitutes[] = {
    {"Tahoma", "Tahoma", QFont::Normal, 0},
    {"Jokerman", "okolaks", QFont::Normal, 0},
    {"Segoe Print", "Steve", QFont::Normal, 0},
    {"Sitka Text", "PT Serif", QFont::Normal, 0},
    {"Rockwell Extra Bold", "Roboto Slab", QFont::Bold, 0},
    {"Rockwell Condensed", "Roboto Slab", QFont::Normal, QFont::Condensed},
    {"Ravie", "Comfortaa", QFont::Bold, 0},
};

// The installed families, from the database's list read once. A family is
// asked for by its name in any case. QFontDatabase::hasFamily() would resolve
// the name through fontconfig at every call, some milliseconds each, and
// start-up asks a dozen times.
QStringList &installedFamilies()
{
    static QStringList families = QFontDatabase::families();
    return families;
}

bool installed(const QString &family)
{
    return installedFamilies().contains(family, Qt::CaseInsensitive);
}

} // namespace

QString GameFonts::tahomaFile()
{
    return QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
}

void GameFonts::registerTahoma()
{
    static const bool registered = [] {
        if (installed(QStringLiteral("Tahoma")))
            return true;
        if (!QFile::exists(tahomaFile()) || QFontDatabase::addApplicationFont(tahomaFile()) < 0)
            return false;
        installedFamilies().append(QStringLiteral("Tahoma"));
        return true;
    }();
    (void)registered;
}

QFont GameFonts::font(const QString &designFamily, int pixelSize, bool bold)
{
    if (designFamily == QLatin1String("Tahoma"))
        registerTahoma();

    QFont f;
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    for (const Substitute &s : substitutes) {
        if (designFamily != QLatin1String(s.design))
            continue;
        const QString substitute = QString::fromLatin1(s.family);
        if (installed(designFamily)) {
            // A second family makes Qt look up fontconfig's fallbacks for the
            // first as its engine is loaded, not when a glyph is first
            // missing; the same family twice (Tahoma) is all cost.
            if (substitute == designFamily)
                f.setFamilies({designFamily});
            else
                f.setFamilies({designFamily, substitute});
        } else {
            // Asked for directly: a family that is not installed would send
            // Qt through fontconfig's fallback search before the next one.
            f.setFamilies({substitute});
            if (s.weight != QFont::Normal)
                f.setWeight(s.weight);
            if (s.stretch != 0)
                f.setStretch(s.stretch);
        }
        return f;
    }
    f.setFamilies({designFamily});
    return f;
}

} // namespace tessarin
