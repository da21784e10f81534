// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imagecontrol.h"

#include "app/formcontrols.h"

#include <QKeyEvent>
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
            // those pixels get alpha 0, the others are copied, in one pass (a
            // mask made from the colour and set on the pixmap cost five times
            // as much). An RGB32 picture's pixels are already the opaque
            // premultiplied values, so it needs no conversion first.
            const QImage source =
                m_picture.format() == QImage::Format_RGB32
                    ? m_picture
                    : m_picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const int width = source.width();
            const int height = source.height();
            QImage shown(width, height, QImage::Format_ARGB32_Premultiplied);
            shown.setDevicePixelRatio(source.devicePixelRatio());
            // RGB32 keeps 0xff in the alpha byte; made sure of here all the same.
            const QRgb opaque = source.format() == QImage::Format_RGB32 ? 0xff000000u : 0u;
            const QRgb key =
                reinterpret_cast<const QRgb *>(source.constScanLine(height - 1))[0] | opaque;
            for (int y = 0; y < height; ++y) {
                const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
                auto *out = reinterpret_cast<QRgb *>(shown.scanLine(y));
                for (int x = 0; x < width; ++x) {
                    const QRgb pixel = in[x] | opaque;
                    out[x] = pixel == key ? 0 : pixel;
                }
            }
            // The key pixel itself is see-through: no need to look for alpha.
            m_shown = QPixmap::fromImage(std::move(shown), Qt::NoOpaqueDetection);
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

void ImageControl::keyPressEvent(QKeyEvent *event)
{
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int key = event->key();
    if (!m_keyClicks || !plain ||
        (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat() && clickReaches(this))
        emit clicked();
}

} // namespace tessarin
