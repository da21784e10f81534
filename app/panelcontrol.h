// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QList>

namespace tessarin {

// A panel: a raised 1-pixel bevel, the window colour, no caption. With
// `singleBorder` a plain 1-pixel line surrounds the bevel and the children's
// Left and Top count from inside that line (clientOffset()).
// Children can follow the panel's size: anchored to the top-right edge they
// keep their distance from the right edge; aligned to the bottom they keep
// their height and fill the width inside the bevel at the bottom.
class PanelControl : public QFrame
{
    Q_OBJECT
public:
    PanelControl(const QString &objectName, QWidget *parent, bool singleBorder = false,
                 int borderWidth = 0);

    // The offset of the panel's client area from its outer top-left corner.
    int clientOffset() const { return m_singleBorder ? 1 : 0; }

    // Places `child` at (left, top) of the client area.
    void place(QWidget *child, int left, int top);

    // Both take the child where it stands now, against the panel's size now.
    void anchorTopRight(QWidget *child);
    void alignBottom(QWidget *child);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Anchored
    {
        QWidget *child;
        int rightGap; // panel width - child's Left, when anchored
    };
    void layOutFollowers();

    bool m_singleBorder;
    int m_borderWidth;
    QList<Anchored> m_topRight;
    QList<QWidget *> m_bottom;
};

} // namespace tessarin
