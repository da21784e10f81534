// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panelcontrol.h"

#include <QPainter>
#include <QResizeEvent>

namespace tessarin {

// Paints a bevelled panel and keeps registered children in step with its size. Registering a child
// stores a plain pointer, and every resize repositions the stored children through
// layOutFollowers(). Nothing removes an entry, so a registered child must outlive the panel's last
// layout.
PanelControl::PanelControl(const QString &objectName, QWidget *parent, bool singleBorder,
                           int borderWidth)
    : QFrame(parent), m_singleBorder(singleBorder), m_borderWidth(borderWidth)
{
    setObjectName(objectName);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void PanelControl::place(QWidget *child, int left, int top)
{
    child->move(left + clientOffset(), top + clientOffset());
}

void PanelControl::anchorTopRight(QWidget *child)
{
    // Measured to the child's left edge: at x 260 in a panel 300 wide it stores 40, so a width of
    // 400 moves the child to 360.
    m_topRight.append({child, width() - child->x()});
}

void PanelControl::alignBottom(QWidget *child)
{
    m_bottom.append(child);
    layOutFollowers();
}

void PanelControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    if (m_singleBorder) {
        p.setPen(palette().color(QPalette::WindowText));
        // A one-pixel pen paints one pixel past the rectangle's width and height, hence the -1.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    // raised bevel: light top-left, dark bottom-right
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Dark));
    // Drawn last, so dark wins the two corners shared with the light lines.
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void PanelControl::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOutFollowers();
}

void PanelControl::layOutFollowers()
{
    for (const Anchored &a : std::as_const(m_topRight))
        a.child->move(width() - a.rightGap, a.child->y());
    // Alignment leaves out the border line, the bevel and the inner border.
    const int inset = clientOffset() + 1 + m_borderWidth;
    // With the single border and a border width of 2 the inset is 4: in a 300 x 200 panel a child
    // 20 high lands at (4, 176), 292 wide.
    for (QWidget *child : std::as_const(m_bottom))
        child->setGeometry(inset, height() - inset - child->height(), width() - 2 * inset,
                           child->height());
}

} // namespace tessarin
