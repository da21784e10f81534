// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QSize>

#include <functional>

class QWidget;
struct xcb_connection_t;

namespace tessarin {

// Under X11 a window manager frames a window in one of two ways: it names the
// frame in a property of the client window (_NET_FRAME_EXTENTS), or it names
// none (i3) and the frame is only to be seen in the window tree, as the
// client's ancestor just below the root. Either may be set or changed after
// the window's last move or resize, and Qt keeps the frame it last worked
// out until some later event of the client window: a frame settled in
// between, or changed without the client moving, goes unseen for good.
// FrameWatch asks the X server instead, each time, and calls `refit` from the
// event loop after every event that can change the answer: a property change,
// a move, resize or reparenting of the window, a move or resize of any window
// above it. Elsewhere (Wayland, offscreen) the frame is the one Qt reports
// and `refit` is never called.
class FrameWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    FrameWatch(QWidget *window, std::function<void()> refit);
    ~FrameWatch() override;

    // The frame around the window now; none while the window manager has not
    // framed it (or holds it full screen in a frame of its own size).
    QMargins frame();
    // The window's size as the window system has it now: on X11 the size
    // the X server gives it, which Qt learns only from a later event.
    QSize size();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QMargins treeFrame(quint32 window);
    // Device pixels of the X server to the window's own.
    int logical(int pixels) const;
    void watch(quint32 ancestor);
    void queueRefit();

    QWidget *m_window;
    std::function<void()> m_refit;
    // The X connection, or null elsewhere than on X11.
    xcb_connection_t *m_connection = nullptr;
    quint32 m_frameExtents = 0;
    quint32 m_virtualRoots = 0;
    // The windows above this one whose moves and resizes are watched.
    QList<quint32> m_ancestors;
    bool m_queued = false;
};

} // namespace tessarin
