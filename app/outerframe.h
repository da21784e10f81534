// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

class QCheckBox;
class QWidget;

namespace tessarin {

class FrameWatch;

// The window's outer size, frame and title bar included, stays what
// FormCreate made it, whatever frame the platform reports and whenever it
// reports it (a move, a state change, a show, a resize, or a frame the window
// manager sets later: FrameWatch); the client area is fixed to the outer size
// less the frame. Where the platform reports no frame (a compositor that
// draws its own outside the window, or no window manager at all) the client
// area is the one the size constraints leave room for: the board image with
// its left margin, outer size less 16 x 27. The window starts centred on its
// screen.
//
// A window manager may still force a larger size on the window (a tiling
// layout, full screen): the window then takes it, the playing area stays at
// its top-left and the rest shows the window's own colour. While the window
// manager holds it full screen or maximised the size is left free, so that
// the window fills what it is given instead of leaving it unpainted. A size
// the window asked for and has since replaced, granted late (a window manager
// that answers requests in turn grants the one made for a frame not yet
// known after its own), is no forced size: the window asks again.
class OuterFrame : public QObject
{
public:
    OuterFrame(QWidget *window, QSize outer);

    QSize size() const { return m_outer; }
    // Sets the outer size and fits the client area to it.
    void setSize(QSize outer);
    // Fits the client area to the outer size less the frame reported now.
    void fit();
    // The client area the rule above gives now.
    QSize clientSize() const;
    // Centres the frame on the screen's available area; on a screen smaller
    // than the window the frame's top-left corner stays on it, so that the
    // title bar can still be taken to move the window.
    void centre();

    // The frame the size constraints allow for around the client area.
    static constexpr QSize designFrame{16, 27};

    // Why "Stay On Top" cannot work on this desktop, or an empty text where
    // it can: Qt's Wayland platform has no way to keep a window above the
    // others, and an X window manager that does not list
    // _NET_WM_STATE_ABOVE among what it supports (sway's XWayland, i3)
    // ignores the request.
    static QString stayOnTopUnavailable();
    // Disables `box` with a tooltip and an accessible description saying
    // why, where "Stay On Top" cannot work; leaves it as it is elsewhere.
    static void offerStayOnTop(QCheckBox *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QSize m_outer;
    FrameWatch *m_watch;
    // Client sizes asked of the window manager and not yet seen granted,
    // oldest first (the ones it refused stay until a later one is granted).
    QList<QSize> m_asked;
    // centre() ran while the platform reported no frame yet.
    bool m_centreWithFrame = false;
};

} // namespace tessarin
