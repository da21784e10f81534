// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lateparts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

namespace tessarin {

namespace {

Q_LOGGING_CATEGORY(lcParts, "tessarin.parts", QtWarningMsg)

QString &folder()
{
    static QString f;
    return f;
}

// Resolves symbol in the module file name, loading it at the first call. The
// module stays loaded to the end of the process.
QFunctionPointer resolve(const char *file, const char *symbol)
{
    const QString dir = folder().isEmpty() ? QCoreApplication::applicationDirPath() : folder();
    QLibrary module(QDir(dir).filePath(QString::fromLatin1(file)));
    const QFunctionPointer f = module.resolve(symbol);
    if (!f)
        qCWarning(lcParts) << "cannot load module" << module.fileName() << module.errorString();
    return f;
}

} // namespace

void LateParts::setFolder(const QString &f)
{
    folder() = f;
}

std::unique_ptr<CueOutput> LateParts::makeCueOutput()
{
    using Make = CueOutput *(*)();
    static const auto make =
        reinterpret_cast<Make>(resolve(TESSARIN_SOUND_MODULE, "tessarin_make_cue_output"));
    return std::unique_ptr<CueOutput>(make ? make() : nullptr);
}

QString LateParts::probe(QObject *owner, const ProbeConfig *config)
{
    using Probe = void (*)(QObject *, const ProbeConfig *, QString *);
    static const auto probe =
        reinterpret_cast<Probe>(resolve(TESSARIN_PROBE_MODULE, "tessarin_probe"));
    QString reply;
    if (probe)
        probe(owner, config, &reply);
    return reply;
}

} // namespace tessarin
