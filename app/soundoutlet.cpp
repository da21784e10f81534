// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/soundoutlet.h"

#include "app/lateparts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace tessarin {

// Puts off making the sound engine until the first click or key press in the window, or the first
// audible cue if that comes sooner. gameLoaded() arms an application-wide filter, which removes
// itself on that event and queues engine(); raise() uses the same engine(). The destructor removes
// a filter still armed.
SoundOutlet::~SoundOutlet()
{
    if (m_armed)
        qApp->removeEventFilter(this);
}

void SoundOutlet::gameLoaded()
{
    if (m_armed || m_started)
        return;
    m_armed = true;
    qApp->installEventFilter(this);
}

bool SoundOutlet::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) &&
        watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window) {
        // Started once the event has been handled: the press or key itself
        // is not held up.
        m_armed = false;
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this, [this] { engine(); }, Qt::QueuedConnection);
    }
    return false;
}

CueOutput *SoundOutlet::engine()
{
    // m_started is set before the attempt, so a null result is not retried and later cues stay
    // silent.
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
    // Keeps a queued engine() call from making a new engine after this one is handed over.
    m_detached = true;
    return Tail(std::move(m_engine));
}

void SoundOutlet::Tail::finish()
{
    if (m_engine)
        m_engine->finish(CueOutput::finishLimitMs);
    m_engine.reset();
}

} // namespace tessarin
