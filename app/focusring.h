// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tessarin {

class RingFrame;

// Where the keyboard is, shown on every control of the window from the
// moment the player uses the keys, as browsers show a focus that the keyboard
// moved: a ring around the focused control (on the board, along the edge of
// its 10 by 10 cells). A press of a mouse button hides it until the next
// key, so that a player on the mouse sees the window exactly as designed.
//
// The ring is made at the first key. It takes no clicks and is no part of
// what a screen reader finds.
class FocusRing : public QObject
{
    Q_OBJECT
public:
    // `board` is the board image, ringed along its cells; `boardSide` their
    // extent in pixels from its top-left corner.
    FocusRing(QWidget *window, QWidget *board, int boardSide);
    ~FocusRing() override;

    // Whether the ring is shown, and around what.
    bool shown() const;
    QWidget *ringed() const { return m_ringed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget *m_window;
    QWidget *m_board;
    int m_boardSide;
    bool m_keyboard = false;
    QPointer<QWidget> m_ringed;
    QPointer<RingFrame> m_frame;
};

} // namespace tessarin
