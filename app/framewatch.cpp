// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/framewatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace tessarin {

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

ReplyPtr<xcb_get_property_reply_t> readProperty(xcb_connection_t *connection, xcb_window_t window,
                                                xcb_atom_t name, xcb_atom_t type, uint32_t length)
{
    if (name == XCB_ATOM_NONE)
        return {};
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, length), nullptr));
}

} // namespace

FrameWatch::FrameWatch(QWidget *window, std::function<void()> refit)
    : QObject(window), m_window(window), m_refit(std::move(refit))
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    m_connection = x11 ? x11->connection() : nullptr;
    if (!m_connection)
        return;
    m_frameExtents = atom(m_connection, "_NET_FRAME_EXTENTS");
    m_virtualRoots = atom(m_connection, "_NET_VIRTUAL_ROOTS");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameWatch::~FrameWatch()
{
    if (m_connection)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

QMargins FrameWatch::frame()
{
    const QWindow *handle = m_window->windowHandle();
    // winId() would create a native window: only one that exists is asked.
    if (!m_connection || !m_window->testAttribute(Qt::WA_WState_Created))
        return handle ? handle->frameMargins() : QMargins();
    const auto window = static_cast<xcb_window_t>(m_window->winId());
    // Named by the window manager: left, right, top, bottom.
    const auto extents = readProperty(m_connection, window, m_frameExtents, XCB_ATOM_CARDINAL, 4);
    if (extents && extents->type == XCB_ATOM_CARDINAL && extents->format == 32 &&
        xcb_get_property_value_length(extents.get()) == 4 * 4) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(extents.get()));
        return QMargins(logical(int(v[0])), logical(int(v[2])), logical(int(v[1])),
                        logical(int(v[3])));
    }
    return treeFrame(window);
}

QSize FrameWatch::size()
{
    if (!m_connection || !m_window->testAttribute(Qt::WA_WState_Created))
        return m_window->size();
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(
        m_connection, xcb_get_geometry(m_connection, xcb_window_t(m_window->winId())), nullptr));
    return geometry ? QSize(logical(geometry->width), logical(geometry->height)) : m_window->size();
}

int FrameWatch::logical(int pixels) const
{
    const QWindow *handle = m_window->windowHandle();
    return handle ? qRound(pixels / handle->devicePixelRatio()) : pixels;
}

// The frame as the window tree has it: the window's ancestor just below the
// root (or below a virtual root) is its frame, and the frame's outer edges
// less the client's are the margins.
QMargins FrameWatch::treeFrame(xcb_window_t window)
{
    xcb_connection_t *c = m_connection;
    QList<xcb_window_t> virtualRoots;
    xcb_window_t top = window;
    for (;;) {
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr));
        if (!tree)
            return {};
        if (virtualRoots.isEmpty()) {
            const auto roots = readProperty(c, tree->root, m_virtualRoots, XCB_ATOM_WINDOW, 1024);
            virtualRoots.append(tree->root);
            if (roots && roots->type == XCB_ATOM_WINDOW && roots->format == 32) {
                const auto *ids =
                    static_cast<const xcb_window_t *>(xcb_get_property_value(roots.get()));
                const int count = xcb_get_property_value_length(roots.get()) / 4;
                virtualRoots.append(QList<xcb_window_t>(ids, ids + count));
            }
        }
        if (tree->parent == XCB_WINDOW_NONE || virtualRoots.contains(tree->parent))
            break;
        top = tree->parent;
        watch(top);
    }
    if (top == window)
        return {}; // not framed (yet)
    const ReplyPtr<xcb_get_geometry_reply_t> client(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const ReplyPtr<xcb_get_geometry_reply_t> outer(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr));
    const ReplyPtr<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, top, 0, 0), nullptr));
    if (!client || !outer || !at)
        return {};
    // Outer edges: a border lies outside a window's own width and height.
    const int left = at->dst_x - client->border_width + outer->border_width;
    const int topEdge = at->dst_y - client->border_width + outer->border_width;
    const int right =
        outer->width + 2 * outer->border_width - left - client->width - 2 * client->border_width;
    const int bottom = outer->height + 2 * outer->border_width - topEdge - client->height -
                       2 * client->border_width;
    return QMargins(logical(left), logical(topEdge), logical(right), logical(bottom));
}

// The window manager may move the client within its frame, or resize the
// frame, without the client hearing of it: each window above it is watched.
void FrameWatch::watch(xcb_window_t ancestor)
{
    if (m_ancestors.contains(ancestor))
        return;
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // A frame destroyed meanwhile is no fault: the reparenting that follows
    // is heard of on the client.
    std::free(xcb_request_check(
        m_connection,
        xcb_change_window_attributes_checked(m_connection, ancestor, XCB_CW_EVENT_MASK, &mask)));
    m_ancestors.append(ancestor);
}

void FrameWatch::queueRefit()
{
    // Several changes in one go make one refit, once Qt has taken them in.
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            m_refit();
        },
        Qt::QueuedConnection);
}

bool FrameWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    if (!m_window->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto window = static_cast<xcb_window_t>(m_window->winId());
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Synthetic events count as well: a window manager that moves a frame
    // tells its client so by one.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY:
        if (static_cast<const xcb_property_notify_event_t *>(message)->window == window)
            queueRefit();
        break;
    case XCB_REPARENT_NOTIFY:
        if (static_cast<const xcb_reparent_notify_event_t *>(message)->window == window)
            queueRefit();
        break;
    case XCB_CONFIGURE_NOTIFY: {
        const xcb_window_t changed =
            static_cast<const xcb_configure_notify_event_t *>(message)->window;
        if (changed == window || m_ancestors.contains(changed))
            queueRefit();
        break;
    }
    case XCB_DESTROY_NOTIFY:
        m_ancestors.removeOne(static_cast<const xcb_destroy_notify_event_t *>(message)->window);
        break;
    default:
        break;
    }
    return false;
}

} // namespace tessarin
