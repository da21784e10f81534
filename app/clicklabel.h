// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace tessarin {

// A label that sizes itself to its text and reports clicks: a press and a
// release of the left button inside it. A disabled label takes no clicks.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    // Sized to the text in the font it has from its parent.
    ClickLabel(const QString &objectName, const QString &text, QWidget *parent);
    // Sized to the text in `font`.
    ClickLabel(const QString &objectName, const QString &text, QWidget *parent, const QFont &font);
    // Not sized yet: its owner gives it its font and then calls adjustSize().
    // Until then it keeps QLabel's default size, shown or not.
    struct SizeLater
    {
    };
    ClickLabel(const QString &objectName, const QString &text, QWidget *parent, SizeLater);

    // Replaces the text and resizes the label to it, keeping its Left and Top.
    void setCaption(const QString &text);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Enter or Space on a label that has the keyboard is a click; held, it
    // is taken and ignored.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace tessarin
