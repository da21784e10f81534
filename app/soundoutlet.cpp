// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/soundoutlet.h"

#include "app/lateparts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QWidget>

namespace tessarin {

SoundOutlet::~SoundOutlet() = default;

void SoundOutlet::gameLoaded()
{
    if (m_started)
        return;
    m_armed = true;
    if (m_actedEarly)
        playerActed();
}

void SoundOutlet::playerActed()
{
    // Before the load the request is only remembered, for gameLoaded() to replay.
    if (!m_armed) {
        m_actedEarly = !m_started;
        return;
    }
    // Started once the request has been handled: it is not held up.
    m_armed = false;
    // If the outlet is destroyed first, Qt drops the queued call.
    QMetaObject::invokeMethod(
        this, [this] { engine(); }, Qt::QueuedConnection);
}

CueOutput *SoundOutlet::engine()
{
    // The flag is set even when no engine comes back, so the module is tried once; after detach()
    // a call still queued gets null instead of a second engine.
    if (!m_started && !m_detached) {
        m_started = true;
        m_engine = LateParts::makeCueOutput();
    }
    return m_engine.get();
}

void SoundOutlet::raise(Cue cue)
{
    if (!m_gate || !m_gate->isChecked())
        return;
    if (CueOutput *output = engine())
        output->play(cue);
}

SoundOutlet::Tail SoundOutlet::detach()
{
    m_detached = true;
    return Tail(std::move(m_engine));
}

void SoundOutlet::Tail::finish()
{
    if (m_engine)
        m_engine->finish(CueOutput::finishLimitMs);
    // Destroyed here even if the limit cut the cue short.
    m_engine.reset();
}

} // namespace tessarin
