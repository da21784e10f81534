// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>

namespace tessarin {

class CheckBoxCaption;

// A check box as the desktop it was designed on has it: a click anywhere on
// its rectangle ticks it, not only one on the box or the caption's letters.
// The box paints its indicator; its caption is painted whole by a
// CheckBoxCaption, a sibling made with the box just above it in `parent`.
// No Q_OBJECT: to Qt's accessibility the box stays a plain QCheckBox.
class RectCheckBox : public QCheckBox
{
public:
    RectCheckBox(const QString &text, QWidget *parent);

    // What the box shows in its parent: its rectangle and the whole caption.
    QRect shownGeometry() const;

protected:
    bool hitButton(const QPoint &pos) const override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    CheckBoxCaption *m_caption;
    QString m_shownText;
};

} // namespace tessarin
