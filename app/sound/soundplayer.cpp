#include "app/sound/soundplayer.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSoundEffect>
#include <QUrl>

namespace tessarin {

const char *const SoundPlayer::defaultSound = "qrc:/sound/default.wav";

namespace {

constexpr std::array allCues = {Cue::Placement, Cue::SingleLine, Cue::MultiLine, Cue::LevelUp,
                                Cue::LevelDown, Cue::Refresh,    Cue::Loss};

bool settled(const QSoundEffect *effect)
{
    return effect->status() == QSoundEffect::Ready || effect->status() == QSoundEffect::Error;
}

} // namespace

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent)
{
    static_assert(allCues.size() == cueCount);

    m_default = new QSoundEffect(this);
    connect(m_default, &QSoundEffect::statusChanged, this, [this] { effectStatusChanged(-1); });
    m_default->setSource(QUrl(QString::fromLatin1(defaultSound)));

    for (int i = 0; i < cueCount; ++i) {
        const QFileInfo file(QString::fromLatin1(cue_file(allCues[i])));
        if (!file.isFile())
            continue; // no effect at all: the default sound stands in
        auto *effect = new QSoundEffect(this);
        connect(effect, &QSoundEffect::statusChanged, this, [this, i] { effectStatusChanged(i); });
        effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
        m_effects[i] = effect;
    }
    // Every file may be missing; loaded() is still queued, never emitted from here.
    QMetaObject::invokeMethod(this, &SoundPlayer::checkLoaded, Qt::QueuedConnection);
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(Cue cue)
{
    const auto index = static_cast<std::size_t>(cue);
    if (index >= m_effects.size())
        return;
    QSoundEffect *effect = m_effects[index];
    if (!effect || effect->status() == QSoundEffect::Error)
        effect = m_default;
    start(effect);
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

void SoundPlayer::effectStatusChanged(int index)
{
    if (index >= 0) {
        QSoundEffect *effect = m_effects[static_cast<std::size_t>(index)];
        // A cue raised while its file was loading, and the file turned out
        // unplayable: the default sound is heard in its place.
        if (effect == m_current && effect->status() == QSoundEffect::Error)
            start(m_default);
    }
    checkLoaded();
}

void SoundPlayer::checkLoaded()
{
    if (m_loadedSent || !settled(m_default))
        return;
    for (const QSoundEffect *effect : m_effects) {
        if (effect && !settled(effect))
            return;
    }
    m_loadedSent = true;
    emit loaded();
}

} // namespace tessarin
