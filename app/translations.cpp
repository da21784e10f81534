// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tessarin {

namespace Translations {

namespace {

const QString fileName = QStringLiteral("tessarin");
const QString prefix = QStringLiteral("_");

// The first folder in which `translator` loads tessarin_<language>.qm for one
// of `locale`'s languages.
bool loadFrom(QTranslator *translator, const QLocale &locale, const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (translator->load(locale, fileName, prefix, folder))
            return true;
    }
    return false;
}

} // namespace

QString install(const QStringList &folders)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return {};
    auto *own = new QTranslator(app);
    // English is the source language; its file carries only the plural forms.
    if (!loadFrom(own, QLocale(), folders) && !loadFrom(own, QLocale(QLocale::English), folders)) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);
    const QString language = own->language();
    const QLocale chosen(language);
    // Qt's own strings in the same language as ours, never in a third one.
    if (chosen.language() != QLocale::English) {
        auto *qt = new QTranslator(app);
        if (qt->load(chosen, QStringLiteral("qtbase"), prefix,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
    }
    return language;
}

QString install()
{
    return install(folders());
}

QStringList folders()
{
    return {QStringLiteral(":/translations")};
}

} // namespace Translations

} // namespace tessarin
