// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/playaction.h"

#include <QHash>
#include <QObject>

class QWidget;

namespace tessarin {

class PlayActions;
struct FormControls;

// A finger on a touch screen. On the figure image it drags the figure
// exactly as the mouse does (the action layer's press, move and release, in
// the image's coordinates, the drag's pixel rules and all): the finger that
// touched first holds it to the end, wherever it goes, as the mouse is
// captured. A tap on the refresh, NEW or information picture (down and up
// inside it) is a click on it. Other fingers are taken and ignored.
class TouchInput : public QObject
{
public:
    TouchInput(const FormControls &ui, PlayActions &play);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PlayActions &m_play;
    QWidget *m_figure;
    QHash<QObject *, PlayAction> m_pictures;
    int m_finger = -1; // the touch point that holds the widget touched, or -1
};

} // namespace tessarin
