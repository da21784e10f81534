// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/outerframe.h"

#include "app/framewatch.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tessarin {

OuterFrame::OuterFrame(QWidget *window, QSize outer) : m_window(window), m_outer(outer)
{
    window->installEventFilter(this);
    // A frame reported (or changed) after the last move or resize still
    // counts: the outer size is fitted to it again.
    new FrameWatch(window, [this] { fit(); });
}

void OuterFrame::setSize(QSize outer)
{
    m_outer = outer;
    fit();
}

void OuterFrame::fit()
{
    const QWindow *handle = m_window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QSize client(m_outer.width() - frame.left() - frame.right(),
                       m_outer.height() - frame.top() - frame.bottom());
    if (m_window->minimumSize() != client || m_window->maximumSize() != client)
        m_window->setFixedSize(client);
}

void OuterFrame::centre()
{
    const QScreen *s = m_window->screen();
    if (!s)
        return;
    const QRect desk = s->availableGeometry();
    // A top-level widget's position is that of its frame.
    m_window->move(desk.x() + std::max(0, (desk.width() - m_outer.width()) / 2),
                   desk.y() + std::max(0, (desk.height() - m_outer.height()) / 2));
}

bool OuterFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::WindowStateChange:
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
