// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/touchinput.h"

#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/playactions.h"

#include <QTouchEvent>

namespace tessarin {

// Turns one finger's touches on the figure image and three pictures into play actions. As an event
// filter on those widgets it follows the finger that began the touch by its id: on the figure it
// presses, moves and releases, while on a picture a lift inside counts as a click.
TouchInput::TouchInput(const FormControls &ui, PlayActions &play)
    : m_play(play), m_figure(ui.Image2)
{
    m_pictures = {{ui.Image3, PlayAction::Refresh},
                  {ui.Image4, PlayAction::NewGame},
                  {ui.Image5, PlayAction::OpenHelp}};
    for (QWidget *w : {m_figure, static_cast<QWidget *>(ui.Image3),
                       static_cast<QWidget *>(ui.Image4), static_cast<QWidget *>(ui.Image5)}) {
        // Without this attribute Qt sends the widget no touch events, and the filter would have
        // nothing to take.
        w->setAttribute(Qt::WA_AcceptTouchEvents);
        w->installEventFilter(this);
    }
}

bool TouchInput::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd &&
        type != QEvent::TouchCancel)
        return false;
    auto *touch = static_cast<QTouchEvent *>(event);
    // Taken, so that no mouse events are made of it.
    touch->accept();
    if (type == QEvent::TouchBegin && !touch->points().isEmpty())
        m_finger = touch->points().first().id();
    const QEventPoint *finger = nullptr;
    for (const QEventPoint &p : touch->points())
        if (p.id() == m_finger)
            finger = &p;
    // Events without the followed finger are swallowed. A cancel goes on even so, because a drag
    // in hand must still be released.
    if (!finger && type != QEvent::TouchCancel)
        return true;
    const QPoint at = finger ? finger->position().toPoint() : QPoint();
    // The order matters: only a cancel can come here with no finger, and it is settled before the
    // pointer is read.
    const bool ends = type == QEvent::TouchCancel || type == QEvent::TouchEnd ||
                      finger->state() == QEventPoint::Released;
    if (watched == m_figure) {
        if (type == QEvent::TouchBegin)
            m_play.press(at.x(), at.y());
        else if (ends)
            m_play.release();
        else if (finger->state() == QEventPoint::Updated)
            m_play.move(at.x(), at.y());
    } else if (ends && type != QEvent::TouchCancel) {
        // A tap: down and up inside the picture.
        const auto *picture = static_cast<QWidget *>(watched);
        // A touch stays with the widget it began on, so the finger may lift outside the picture;
        // that drops the click.
        if (picture->rect().contains(at))
            m_play.click(m_pictures.value(watched));
    }
    // Fingers still down after this match no id, so they do nothing until a new touch begins.
    if (ends)
        m_finger = -1;
    return true;
}

} // namespace tessarin
