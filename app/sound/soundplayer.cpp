// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sound/soundplayer.h"

#include "data/datafiles.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>

#include <unistd.h>

namespace tessarin {

const char *const SoundPlayer::defaultSound = "qrc:/sound/default.wav";

namespace {

constexpr std::array allCues = {Cue::Placement, Cue::SingleLine, Cue::MultiLine, Cue::LevelUp,
                                Cue::LevelDown, Cue::Refresh,    Cue::Loss};

// Without a sound server or a sound card Qt Multimedia warns once per effect
// ("No audio device detected"), after one line about the server. Of these
// warnings only the first reaches the terminal. They come in the default
// category, so a logging rule cannot single them out.
QtMessageHandler previousHandler = nullptr;
std::atomic_bool noOutputReported = false;

bool isNoOutputWarning(QtMsgType type, const QString &message)
{
    return type == QtWarningMsg && (message == QLatin1String("No audio device detected") ||
                                    message.startsWith(QLatin1String("PulseAudioService: ")));
}

void filterNoOutputWarnings(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (isNoOutputWarning(type, message) && noOutputReported.exchange(true))
        return;
    if (previousHandler) // Qt hands back its own default handler, never null
        previousHandler(type, context, message);
}

void installWarningFilter()
{
    static std::once_flag once;
    std::call_once(once, [] { previousHandler = qInstallMessageHandler(filterNoOutputWarnings); });
}

// True when the file is a RIFF WAVE whose data chunk lies wholly inside it
// and holds whole frames. Qt never finishes loading an empty file, one whose
// data chunk promises more than the file holds, or one whose sound ends in
// part of a frame (16-bit sound of an odd length, say), so such files are not
// handed to it.
bool wholeWave(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return false;
    qint64 frame = 1; // bytes, from the format chunk before the data
    qint64 at = 12;
    while (at + 8 <= file.size()) {
        file.seek(at);
        const QByteArray head = file.read(8);
        const auto *size = reinterpret_cast<const uchar *>(head.constData() + 4);
        const qint64 length = qFromLittleEndian<quint32>(size);
        if (head.startsWith("fmt ") && length >= 16) {
            const QByteArray format = file.read(16);
            if (format.size() != 16)
                return false;
            const auto *fields = reinterpret_cast<const uchar *>(format.constData());
            const qint64 blockAlign = qFromLittleEndian<quint16>(fields + 12);
            const qint64 sampleBytes = (qFromLittleEndian<quint16>(fields + 14) + 7) / 8;
            frame = std::max<qint64>({1, blockAlign, sampleBytes});
        }
        if (head.startsWith("data"))
            return length > 0 && at + 8 + length <= file.size() && length % frame == 0;
        at += 8 + length + (length & 1);
    }
    return false;
}

// The cues are short: a larger file is not loaded (Qt decodes it whole into
// memory) and the default sound stands in.
constexpr qint64 maxWaveSize = 16 * 1024 * 1024;

// Loading a short sound takes milliseconds. A file still loading after this is
// stuck (a header that promises more than the file holds) and is given up.
constexpr int loadTimeoutMs = 3000;

// The absolute path of `relative` (to the working folder) for Qt Multimedia,
// which takes file URLs. Qt names files in UTF-8: a working folder whose name
// is not UTF-8 has no such name, so the path then goes through the kernel's
// own link to the working folder.
QString absolutePath(const QString &relative)
{
    char buffer[PATH_MAX];
    const char *here = ::getcwd(buffer, sizeof buffer);
    if (here && QFile::encodeName(QFile::decodeName(here)) == QByteArray(here))
        return QDir(QFile::decodeName(here)).absoluteFilePath(relative);
    return QStringLiteral("/proc/self/cwd/") + relative;
}

// Qt 6.4 cannot delete an effect while its sample cache still has a load
// that never finished: the delete waits for the cache's loading thread, which
// runs until every load has ended. An effect whose load was given up is
// therefore never deleted; it is kept, stopped, for the life of the process
// under this object, which is never deleted either.
QObject *keptEffects()
{
    static QObject *const keeper = new QObject;
    return keeper;
}

} // namespace

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent)
{
    static_assert(allCues.size() == cueCount);
    installWarningFilter();

    m_default = new QSoundEffect(this);
    connect(m_default, &QSoundEffect::statusChanged, this, [this] { effectStatusChanged(-1); });
    m_default->setSource(QUrl(QString::fromLatin1(defaultSound)));

    for (int i = 0; i < cueCount; ++i) {
        const QFileInfo file(QString::fromLatin1(cue_file(allCues[static_cast<std::size_t>(i)])));
        if (!file.isFile() || file.size() > maxWaveSize || !wholeWave(file.filePath()))
            continue; // no effect at all: the default sound stands in
        // setSource() reports its first status change before it returns.
        auto *effect = new QSoundEffect(this);
        m_effects[static_cast<std::size_t>(i)] = effect;
        connect(effect, &QSoundEffect::statusChanged, this, [this, i] { effectStatusChanged(i); });
        effect->setSource(QUrl::fromLocalFile(absolutePath(file.filePath())));
    }
    // loaded() goes out from the event loop, once someone can be listening.
    m_constructed = true;
    QMetaObject::invokeMethod(this, &SoundPlayer::checkLoaded, Qt::QueuedConnection);
    // Stopped once every load has settled: an idle window runs no timer.
    m_giveUp = new QTimer(this);
    m_giveUp->setSingleShot(true);
    connect(m_giveUp, &QTimer::timeout, this, &SoundPlayer::giveUpLoading);
    m_giveUp->start(loadTimeoutMs);
}

SoundPlayer::~SoundPlayer()
{
    // Once a load is stuck, deleting any effect waits for it forever (Qt 6.4):
    // the effects are kept instead (see keptEffects()).
    if (m_loadStuck) {
        for (QSoundEffect *effect : findChildren<QSoundEffect *>(Qt::FindDirectChildrenOnly)) {
            effect->disconnect(this);
            effect->stop();
            effect->setParent(keptEffects());
        }
    }
}

void SoundPlayer::play(Cue cue)
{
    const auto index = static_cast<std::size_t>(cue);
    if (index >= m_effects.size())
        return;
    start(source(cue) == Source::Default ? m_default : m_effects[index]);
}

void SoundPlayer::start(QSoundEffect *effect)
{
    // Two effects mix: the one playing has to be stopped by hand.
    if (m_current && m_current != effect)
        m_current->stop();
    m_current = effect;
    effect->stop();
    // While the effect is still loading this only marks it to start when ready.
    effect->play();
}

SoundPlayer::Source SoundPlayer::source(Cue cue) const
{
    const auto index = static_cast<std::size_t>(cue);
    const QSoundEffect *effect = index < m_effects.size() ? m_effects[index] : nullptr;
    if (!effect || effect->status() == QSoundEffect::Error)
        return Source::Default;
    return effect->status() == QSoundEffect::Ready ? Source::File : Source::Loading;
}

bool SoundPlayer::defaultReady() const
{
    return m_default->status() == QSoundEffect::Ready;
}

bool SoundPlayer::isPlaying() const
{
    return m_current && m_current->isPlaying();
}

void SoundPlayer::finish(int limit)
{
    if (!isPlaying())
        return;
    // Qt feeds the sound server from this thread's event loop: without it the
    // stream runs dry, and ending the process drops what the server still
    // holds. A cue still loading starts once it has loaded.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_current, &QSoundEffect::playingChanged, &loop, [this, &loop] {
        if (!isPlaying())
            loop.quit();
    });
    timeout.start(limit);
    loop.exec();
}

void SoundPlayer::effectStatusChanged(int index)
{
    if (index >= 0) {
        const auto cue = static_cast<Cue>(index);
        // A cue raised while its file was loading, and the file turned out
        // unplayable: the default sound is heard in its place.
        if (m_current && m_effects[static_cast<std::size_t>(index)] == m_current &&
            source(cue) == Source::Default)
            start(m_default);
    }
    checkLoaded();
}

void SoundPlayer::giveUpLoading()
{
    for (QSoundEffect *&effect : m_effects) {
        if (!effect || effect->status() != QSoundEffect::Loading)
            continue;
        effect->disconnect(this);
        effect->stop(); // drops a start it was waiting to make
        if (effect == m_current) {
            m_current = nullptr;
            start(m_default);
        }
        effect->setParent(keptEffects());
        effect = nullptr;
        m_loadStuck = true;
    }
    checkLoaded();
}

void SoundPlayer::checkLoaded()
{
    if (!m_constructed || m_loadedSent)
        return;
    const auto settled = [](const QSoundEffect *effect) {
        return effect->status() == QSoundEffect::Ready || effect->status() == QSoundEffect::Error;
    };
    if (!settled(m_default))
        return;
    for (const QSoundEffect *effect : m_effects) {
        if (effect && !settled(effect))
            return;
    }
    m_loadedSent = true;
    m_giveUp->stop();
    emit loaded();
}

} // namespace tessarin
