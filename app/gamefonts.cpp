#include "app/gamefonts.h"

#include <QFile>
#include <QFontDatabase>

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

} // namespace

QString GameFonts::tahomaFile()
{
    return QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
}

void GameFonts::registerTahoma()
{
    static const bool registered = [] {
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            return true;
        return QFile::exists(tahomaFile()) && QFontDatabase::addApplicationFont(tahomaFile()) >= 0;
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
        f.setFamilies({designFamily, QString::fromLatin1(s.family)});
        if (!QFontDatabase::hasFamily(designFamily)) {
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
