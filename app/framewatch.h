// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

class QWidget;

namespace tessarin {

// Under X11 a window manager reports the size of its frame in a property of
// the client window (_NET_FRAME_EXTENTS), and may set or change it after the
// window's last move or resize: the toolkit then learns the new frame without
// any event reaching the widget. FrameWatch calls `refit` from the event loop
// after every property change of the window, once Qt has taken the change in.
// Elsewhere (Wayland, offscreen) it does nothing.
class FrameWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    FrameWatch(QWidget *window, std::function<void()> refit);
    ~FrameWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget *m_window;
    std::function<void()> m_refit;
    bool m_installed = false;
    bool m_queued = false;
};

} // namespace tessarin
