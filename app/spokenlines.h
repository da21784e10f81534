// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace tessarin {

// What the board says (announce), as one of two lines of text inside it.
// The keyboard stays on the board; the line that was said last is what a
// screen reader finds focused within it. Screen readers speak an object
// that takes the focus whatever the toolkit, where a changed name or
// description of the focused object is not spoken everywhere (Qt sends the
// object, not the text, with those changes). Two lines take turns, so that
// the same words said twice are a new focus and are said again.
class SpokenLine : public QAccessibleInterface
{
public:
    SpokenLine(QWidget *board, int index) : m_board(board), m_index(index) {}

    void say(const QString &text) { m_text = text; }
    void setCurrent(bool current) { m_current = current; }

    bool isValid() const override { return !m_board.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_board ? m_board->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return m_board ? QAccessible::queryAccessibleInterface(m_board.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_board)
            return {};
        // The second line one pixel narrower: a screen reader takes two
        // objects of the same role, name and place for one, and would not
        // say the same words twice.
        return QRect(m_board->mapToGlobal(QPoint(0, 0)), m_board->size())
            .adjusted(0, 0, -m_index, 0);
    }
    // A plain part of the board: the words are said without a role name.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.focusable = true;
        state.focused = m_current && m_board && m_board->hasFocus();
        if (!m_board || !m_board->isVisible())
            state.invisible = true;
        return state;
    }

private:
    QPointer<QWidget> m_board;
    int m_index;
    QString m_text;
    bool m_current = false;
};

// The control's two spoken lines, none before its first announce().
QList<SpokenLine *> spokenLines(const QObject *control);

} // namespace tessarin
