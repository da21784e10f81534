// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/reference/referencewindow.h"

#include <QLabel>
#include <QPainter>

namespace tessarin::bench {

// The constructor does all the drawing into m_picture and places the labels as child widgets,
// which paint themselves, so a paint event costs one unscaled image copy.
ReferenceWindow::ReferenceWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Reference window"));
    setFixedSize(727, 540); // the game window's outer size

    m_picture = QImage(700, 500, QImage::Format_RGB32);
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    painter.setPen(Qt::black);
    painter.setBrush(cellColour());
    // The one-pixel outline adds a pixel to each 49-pixel rectangle, so cells fill their 50-pixel
    // pitch: the last starts at 450 and ends at 499.
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            painter.drawRect(b * 50, a * 50, 49, 49);

    const char *texts[] = {"Level: 0", "Record: 0", "Score: 0"};
    int top = 160;
    for (const char *text : texts) {
        auto *label = new QLabel(QString::fromLatin1(text), this);
        label->move(520, top);
        top += 30;
    }
}

void ReferenceWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

} // namespace tessarin::bench
