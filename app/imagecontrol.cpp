// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imagecontrol.h"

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
        if (m_transparent) {
            // The bottom-left pixel's colour is see-through wherever it is:
            // those pixels get alpha 0, in one pass (a mask made from the
            // colour and set on the pixmap cost five times as much).
            QImage shown = m_picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QRgb key = shown.pixel(0, shown.height() - 1);
            for (int y = 0; y < shown.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
                for (int x = 0; x < shown.width(); ++x)
                    if (line[x] == key)
                        line[x] = 0;
            }
            m_shown = QPixmap::fromImage(std::move(shown));
        } else {
            m_shown = QPixmap::fromImage(m_picture);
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
