// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imagecontrol.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace tessarin {

ImageControl::ImageControl(const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
}

void ImageControl::setTransparent(bool transparent)
{
    m_transparent = transparent;
    pictureChanged();
}

void ImageControl::setPicture(const QImage &picture)
{
    m_picture = picture;
    pictureChanged();
}

void ImageControl::clearPicture()
{
    m_picture = QImage();
    pictureChanged();
}

void ImageControl::pictureChanged()
{
    m_shownValid = false;
    update();
}

void ImageControl::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull())
        return;
    if (!m_shownValid) {
        m_shown = QPixmap::fromImage(m_picture);
        if (m_transparent) {
            const QColor key = m_picture.pixelColor(0, m_picture.height() - 1);
            m_shown.setMask(m_shown.createMaskFromColor(key, Qt::MaskInColor));
        }
        m_shownValid = true;
    }
    QPainter painter(this);
    // Rectangle by rectangle: where siblings overlap, the region to paint is
    // not one rectangle, and a picture drawn through such a clip takes Qt's
    // span path (blended on a pool of threads) instead of a plain copy.
    for (const QRect &r : event->region()) {
        painter.setClipRect(r);
        painter.drawPixmap(r.topLeft(), m_shown, r);
    }
}

void ImageControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    const QPoint p = event->position().toPoint();
    emit pressed(event->button(), event->modifiers(), p.x(), p.y());
}

void ImageControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit moved(event->modifiers(), p.x(), p.y());
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const bool click = m_leftPressed && event->button() == Qt::LeftButton && rect().contains(p);
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    emit released(event->button(), event->modifiers(), p.x(), p.y());
    if (click)
        emit clicked();
}

} // namespace tessarin
