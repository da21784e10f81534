// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace tessarin {

// The window's outer size, frame and title bar included, stays what
// FormCreate made it, whatever frame the platform reports and whenever it
// reports it (a move, a state change, a show, a resize, or a frame the window
// manager sets later: FrameWatch); the client area is fixed to the outer size
// less the frame. The window starts centred on its screen.
class OuterFrame : public QObject
{
public:
    OuterFrame(QWidget *window, QSize outer);

    QSize size() const { return m_outer; }
    // Sets the outer size and fits the client area to it.
    void setSize(QSize outer);
    // Fits the client area to the outer size less the frame reported now.
    void fit();
    // Centres the frame on the screen's available area; on a screen smaller
    // than the window the frame's top-left corner stays on it, so that the
    // title bar can still be taken to move the window.
    void centre();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QSize m_outer;
};

} // namespace tessarin
