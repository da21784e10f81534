// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

namespace tessarin::bench {

// The yardstick for the game's start-up: a bare Qt Widgets window of about the
// game's size with a few labels and a 700 x 500 picture (a 10 x 10 grid of
// cells, made once at construction) painted in paintEvent. Nothing else: no
// files read, no fonts chosen, no sound.
class ReferenceWindow : public QWidget
{
public:
    explicit ReferenceWindow(QWidget *parent = nullptr);

    // The colour of the picture's cells; the start-up bench waits for it.
    static QColor cellColour() { return {128, 128, 128}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

} // namespace tessarin::bench
