// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/framewatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace tessarin {

FrameWatch::FrameWatch(QWidget *window, std::function<void()> refit)
    : QObject(window), m_window(window), m_refit(std::move(refit))
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_installed = true;
    }
}

FrameWatch::~FrameWatch()
{
    if (m_installed)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    // winId() would create a native window: only one that exists is asked.
    if (!m_window->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    if (change->window != static_cast<xcb_window_t>(m_window->winId()))
        return false;
    // Filters see the event before Qt does: the refit waits until Qt has
    // marked its frame margins as changed. Several changes in one go make one
    // refit.
    if (!m_queued) {
        m_queued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_queued = false;
                m_refit();
            },
            Qt::QueuedConnection);
    }
    return false;
}

} // namespace tessarin
