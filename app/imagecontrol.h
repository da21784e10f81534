// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tessarin {

// An image control: shows its picture at its top-left corner, unscaled and
// cropped to its own size, and reports the mouse in its own coordinates.
// An empty picture shows nothing. In transparent mode every pixel of the
// colour of the picture's bottom-left pixel is left out, so whatever lies
// below shows through; the control still takes the mouse over its whole
// rectangle.
class ImageControl : public QWidget
{
    Q_OBJECT
public:
    ImageControl(const QString &objectName, QWidget *parent);

    void setTransparent(bool transparent);
    bool isTransparent() const { return m_transparent; }

    // The picture, painted over in place through canvas(); call pictureChanged()
    // after painting so the control shows it.
    const QImage &picture() const { return m_picture; }
    QImage &canvas() { return m_picture; }
    void setPicture(const QImage &picture);
    void clearPicture();
    void pictureChanged();

    // Enter and Space on the control, while it has the keyboard, are a click
    // on it where a mouse click could reach it (the refresh, NEW and
    // information pictures); held keys are taken and ignored.
    void setKeyClicks(bool on) { m_keyClicks = on; }
    bool keyClicks() const { return m_keyClicks; }

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void moved(Qt::KeyboardModifiers modifiers, int x, int y);
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // A press and a release of the left button inside the control.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QImage m_picture;
    QPixmap m_shown; // m_picture as painted, masked in transparent mode
    bool m_shownValid = false;
    bool m_transparent = false;
    bool m_leftPressed = false;
    bool m_keyClicks = false;
};

} // namespace tessarin
