// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/outerframe.h"

#include "app/framewatch.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tessarin {

namespace {

// The window's state as the platform has it: a resize clears the widget's
// own record of full screen and maximised.
Qt::WindowStates platformState(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->windowStates() : window->windowState();
}

// The window manager holds the window at a size of its own choosing.
bool heldByWindowManager(const QWidget *window)
{
    return platformState(window) & (Qt::WindowFullScreen | Qt::WindowMaximized);
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// Whether the X window manager says it keeps windows above the others: true
// when it lists _NET_WM_STATE_ABOVE in _NET_SUPPORTED, and when there is no
// such list to go by.
bool windowManagerKeepsAbove()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t above = atom(connection, "_NET_WM_STATE_ABOVE");
    if (!screen || supported == XCB_ATOM_NONE || above == XCB_ATOM_NONE)
        return true;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, screen->root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    if (!reply)
        return true;
    bool listed = reply->type == XCB_ATOM_NONE; // no list: nothing to go by
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count && !listed; ++i)
        listed = atoms[i] == above;
    std::free(reply);
    return listed;
}

} // namespace

OuterFrame::OuterFrame(QWidget *window, QSize outer) : m_window(window), m_outer(outer)
{
    window->installEventFilter(this);
    // A frame reported (or changed) after the last move or resize still
    // counts: the outer size is fitted to it again.
    m_watch = new FrameWatch(window, [this] { fit(); });
}

void OuterFrame::setSize(QSize outer)
{
    m_outer = outer;
    fit();
}

QSize OuterFrame::clientSize() const
{
    const QMargins frame = m_watch->frame();
    if (frame.isNull())
        return m_outer - designFrame;
    return QSize(m_outer.width() - frame.left() - frame.right(),
                 m_outer.height() - frame.top() - frame.bottom());
}

void OuterFrame::fit()
{
    const QSize client = clientSize();
    // Centred before the platform knew the frame (a window manager reports
    // it only once it has framed the window): the frame, now known, is
    // centred instead of the client area. Qt places the window by the frame
    // it knows itself.
    const QWindow *handle = m_window->windowHandle();
    if (m_centreWithFrame && handle && !handle->frameMargins().isNull()) {
        m_centreWithFrame = false;
        centre();
    }
    if (heldByWindowManager(m_window)) {
        // Whatever it is given, from the designed size up.
        if (m_window->minimumSize() != client ||
            m_window->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) {
            m_window->setMinimumSize(client);
            m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            // A Wayland client sizes itself: the compositor asked for the
            // whole screen, and the window takes it now that it may.
            if (onWayland() && (platformState(m_window) & Qt::WindowFullScreen) &&
                m_window->screen())
                m_window->resize(m_window->screen()->geometry().size());
        }
        return;
    }
    if (m_window->minimumSize() != client || m_window->maximumSize() != client) {
        // A size the window has already is no request to the window manager.
        const bool asks = m_window->size() != client;
        m_window->setFixedSize(client);
        if (asks)
            m_asked.append(client);
    }
    // The window manager grants requests in turn: the ones before the size
    // granted now are done with. One granted after the window fixed itself
    // anew (asked for before the frame was known) leaves it at a size it no
    // longer has hints for, and nothing would ever set it right: it is asked
    // for again. Qt's own record of the size follows the window system's
    // only after an event, which then fits again.
    const QSize granted = m_watch->size();
    const qsizetype answered = m_asked.indexOf(granted);
    if (answered < 0 || m_window->size() != granted)
        return;
    m_asked.remove(0, answered + 1);
    if (granted != client) {
        m_window->resize(client);
        m_asked.append(client);
    }
}

void OuterFrame::centre()
{
    const QScreen *s = m_window->screen();
    if (!s)
        return;
    const QRect desk = s->availableGeometry();
    const QWindow *handle = m_window->windowHandle();
    m_centreWithFrame = !handle || handle->frameMargins().isNull();
    // A top-level widget's position is that of its frame.
    m_window->move(desk.x() + std::max(0, (desk.width() - m_outer.width()) / 2),
                   desk.y() + std::max(0, (desk.height() - m_outer.height()) / 2));
}

QString OuterFrame::stayOnTopUnavailable()
{
    if (onWayland())
        //: -platform xcb is an option to type as it stands
        return QCoreApplication::translate(
            "tessarin::OuterFrame",
            "A Wayland desktop lets no window keep itself above the others. Start the game "
            "with -platform xcb to have Stay On Top.");
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !windowManagerKeepsAbove())
        return QCoreApplication::translate("tessarin::OuterFrame",
                                           "This window manager keeps no window above the others.");
    return {};
}

void OuterFrame::offerStayOnTop(QCheckBox *box)
{
    const QString why = stayOnTopUnavailable();
    if (why.isEmpty())
        return;
    box->setEnabled(false);
    box->setToolTip(why);
    box->setAccessibleDescription(why);
}

bool OuterFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            // The maximise button that Qt's own title bar on Wayland draws
            // does nothing: the window has none.
            if (onWayland() && (platformState(m_window) & Qt::WindowMaximized)) {
                m_window->setWindowState(platformState(m_window) & ~Qt::WindowMaximized);
                break;
            }
            fit();
            break;
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Resize:
            fit();
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace tessarin
