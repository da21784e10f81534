// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/clicklabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tessarin {

ClickLabel::ClickLabel(const QString &objectName, const QString &text, QWidget *parent, SizeLater)
    : QLabel(text, parent)
{
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    // Its size counts as given, or showing it would size it to the text in
    // the font it inherits, loading that font for nothing.
    setAttribute(Qt::WA_Resized);
}

ClickLabel::ClickLabel(const QString &objectName, const QString &text, QWidget *parent)
    : ClickLabel(objectName, text, parent, SizeLater{})
{
    adjustSize();
}

ClickLabel::ClickLabel(const QString &objectName, const QString &text, QWidget *parent,
                       const QFont &font)
    : ClickLabel(objectName, text, parent, SizeLater{})
{
    // Measured once, in the font it shows.
    setFont(font);
    adjustSize();
}

void ClickLabel::setCaption(const QString &text)
{
    setText(text);
    adjustSize();
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent *event)
{
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = event->key();
    if (!plain || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)) {
        QLabel::keyPressEvent(event);
        return;
    }
    if (isEnabled() && !event->isAutoRepeat())
        emit clicked();
}

} // namespace tessarin
