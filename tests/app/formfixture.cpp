// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "formfixture.h"

#include "app/speechoptions.h"

#include "app/lateparts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QTest>

FormFixture::FormFixture() : FormFixture(AsStarted{})
{
    // Tests find controls by name too.
    m_form->ui();
}

FormFixture::FormFixture(AsStarted) : m_previousDir(QDir::currentPath())
{
    if (!m_dir.isValid())
        qFatal("no temporary folder");
    const QDir source(QStringLiteral(TESSARIN_DATA_DIR "/mms"));
    QDir(m_dir.path()).mkpath(QStringLiteral("mms"));
    for (const QString &name : source.entryList(QDir::Files)) {
        if (name.startsWith(QLatin1String("set.ini")))
            continue;
        QFile::copy(source.filePath(name), m_dir.filePath(QStringLiteral("mms/") + name));
    }
    QDir::setCurrent(m_dir.path());
    // The player's options of this test only, the speech's detail full.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    tessarin::SpeechOptions::reload();
    // The sound and probe modules of the build (beside the program).
    tessarin::LateParts::setFolder(QStringLiteral(TESSARIN_MODULE_DIR));
    m_form = std::make_unique<tessarin::TForm1>();
    m_form->setErrorReporter([this](const QString &text) { errors << text; });
    m_form->closeGuard().setAsk([this](const QString &reason, const QString &path) {
        questions << reason + QLatin1Char('|') + path;
        return quitAnswer;
    });
}

FormFixture::~FormFixture()
{
    // Qt 6.4 leaks a sample whose load is cut short by the sound engine's
    // end; the engine starts late (at the first input or cue), so let it finish
    // loading.
    if (m_form->soundStarted() && !QTest::qWaitFor([this] { return m_form->soundSettled(); }, 5000))
        qWarning("the sound engine never finished loading");
    m_form.reset();
    QDir::setCurrent(m_previousDir);
}

void FormFixture::showAndActivate()
{
    m_form->show();
    if (!QTest::qWaitFor([this] { return m_form->activated(); }, 5000))
        qFatal("the window was never activated");
    QCoreApplication::processEvents();
}

QString firstFamilyAskedFor(const QString &designFamily)
{
    // The stand-ins, each with Cyrillic; Tahoma is Wine's, registered by the game.
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("Tahoma"), QStringLiteral("Tahoma")},
        {QStringLiteral("Jokerman"), QStringLiteral("okolaks")},
        {QStringLiteral("Segoe Print"), QStringLiteral("Steve")},
        {QStringLiteral("Sitka Text"), QStringLiteral("PT Serif")},
        {QStringLiteral("Rockwell Extra Bold"), QStringLiteral("Roboto Slab")},
        {QStringLiteral("Rockwell Condensed"), QStringLiteral("Roboto Slab")},
        {QStringLiteral("Ravie"), QStringLiteral("Comfortaa")},
    };
    if (QFontDatabase::hasFamily(designFamily))
        return designFamily;
    return standIns.value(designFamily, QStringLiteral("(no stand-in for %1)").arg(designFamily));
}

QColor pixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).toRgb();
}
