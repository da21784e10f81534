// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lateparts.h"

#include "app/moduleinterfaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include <cstdio>

namespace tessarin {

namespace {

QString &folder()
{
    static QString f;
    return f;
}

// The module's one object as Interface, loading the module file at the first
// call; null (said once on standard error) when it cannot be loaded whole or
// is not the module it should be. A module loaded stays to the end of the
// process.
template <typename Interface> Interface *load(const char *file, const char *what)
{
    const QString dir = folder().isEmpty() ? QCoreApplication::applicationDirPath() : folder();
    const QString path = QDir(dir).filePath(QString::fromLatin1(file));
    QPluginLoader loader(path);
    QObject *instance = loader.instance();
    auto *module = qobject_cast<Interface *>(instance);
    if (!module) {
        const QString why =
            instance ? QCoreApplication::translate("tessarin::LateParts", "it is not the module it "
                                                                          "should be")
                     : loader.errorString();
        //: %1: the module's file, %2: why it cannot be used, %3: what the game does without it
        const QByteArray line =
            QCoreApplication::translate("tessarin::LateParts",
                                        "tessarin: the module %1 cannot be loaded (%2); %3\n")
                // The loader names no file it could not find: the path asked for.
                .arg(QDir::toNativeSeparators(path), why,
                     QCoreApplication::translate("tessarin::LateParts", what))
                .toLocal8Bit();
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
        std::fflush(stderr);
        if (instance)
            loader.unload();
    }
    return module;
}

} // namespace

void LateParts::setFolder(const QString &f)
{
    folder() = f;
}

std::unique_ptr<CueOutput> LateParts::makeCueOutput()
{
    static SoundModule *const module = load<SoundModule>(
        TESSARIN_SOUND_MODULE, QT_TRANSLATE_NOOP("tessarin::LateParts", "playing without sound"));
    return module ? module->makeCueOutput() : nullptr;
}

QString LateParts::probe(QObject *owner, const ProbeConfig *config)
{
    static ProbeModule *const module = load<ProbeModule>(
        TESSARIN_PROBE_MODULE,
        QT_TRANSLATE_NOOP("tessarin::LateParts", "playing without the score server probe"));
    return module ? module->probe(owner, config) : QString();
}

std::unique_ptr<QObject> LateParts::watchPads(PadPress press)
{
    static GamepadModule *const module =
        load<GamepadModule>(TESSARIN_GAMEPAD_MODULE,
                            QT_TRANSLATE_NOOP("tessarin::LateParts", "playing without a gamepad"));
    return module ? module->watchPads(std::move(press)) : nullptr;
}

} // namespace tessarin
