// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/focusring.h"

#include "app/rectcheckbox.h"

#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QPainter>

namespace tessarin {

// A focus frame, which Qt leaves out of the accessible tree, placed and
// painted by FocusRing: a band of blue with a white line inside, seen on the
// gray and cream cells and on the window's light face alike.
class RingFrame : public QFocusFrame
{
public:
    explicit RingFrame(QWidget *parent) : QFocusFrame(parent) { setObjectName("focusRing"); }

    static constexpr int width = 3;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect r = rect();
        const QColor blue(0, 84, 204);
        painter.fillRect(r.left(), r.top(), r.width(), 2, blue);
        painter.fillRect(r.left(), r.bottom() - 1, r.width(), 2, blue);
        painter.fillRect(r.left(), r.top(), 2, r.height(), blue);
        painter.fillRect(r.right() - 1, r.top(), 2, r.height(), blue);
        painter.setPen(Qt::white);
        painter.drawRect(r.adjusted(2, 2, -3, -3));
    }
};

FocusRing::FocusRing(QWidget *window, QWidget *board, int boardSide)
    : QObject(window), m_window(window), m_board(board), m_boardSide(boardSide)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FocusRing::follow);
}

FocusRing::~FocusRing()
{
    qApp->removeEventFilter(this);
    delete m_frame;
}

bool FocusRing::shown() const
{
    return m_frame && m_frame->isVisible();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A key that is a shortcut (F1, Ctrl+N) comes as a shortcut override
    // only.
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride &&
        type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::Move && type != QEvent::Resize && type != QEvent::Hide)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride ||
        type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        if (w->window() != m_window)
            return false;
        const bool keyboard = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
        if (keyboard != m_keyboard) {
            m_keyboard = keyboard;
            follow();
        }
    } else if (w == m_ringed) {
        // The ringed control moved, was resized or hidden.
        follow();
    }
    return false;
}

void FocusRing::follow()
{
    QWidget *focus = QApplication::focusWidget();
    const bool show = m_keyboard && focus && focus->window() == m_window && focus->isVisible() &&
                      focus->parentWidget();
    m_ringed = show ? focus : nullptr;
    if (!show) {
        if (m_frame)
            m_frame->hide();
        return;
    }
    QWidget *parent = focus->parentWidget();
    if (!m_frame)
        m_frame = new RingFrame(parent);
    else if (m_frame->parentWidget() != parent)
        m_frame->setParent(parent);
    const int w = RingFrame::width;
    // Around the control, or along its edge where it fills its parent (the
    // help text), or on the board along the edge of its cells.
    const auto *box = dynamic_cast<const RectCheckBox *>(focus);
    const QRect shown = box ? box->shownGeometry() : focus->geometry();
    const QRect around = shown.adjusted(-w, -w, w, w);
    const QRect place = focus == m_board ? QRect(focus->pos(), QSize(m_boardSide, m_boardSide))
                        : parent->rect().contains(around) ? around
                                                          : shown;
    m_frame->setGeometry(place);
    m_frame->raise();
    m_frame->show();
    m_frame->update();
}

} // namespace tessarin
