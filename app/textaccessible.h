// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

namespace tessarin::AccessibleText {

// Serves a control's plain text through Qt's text and editable text interfaces, leaving what
// differs between controls to the protected hooks. The public calls check offsets and then use the
// hooks, so a derived class works with offsets between 0 and the text's length. Neither text nor
// offsets are stored here, and readOnly() is asked again each time it matters. Clamping needs a
// length of zero or more, which a string's size always meets.
inline int clamped(int offset, int length)
{
    return std::clamp(offset, 0, length);
}

// What the name box and the help text share: every text call over the
// control's plain text, its pieces, caret and selection, with every offset
// checked. Each control says where its text, caret and selection are.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    // The role is editable text even for a read-only control; state() tells the two apart.
    explicit TextAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void doAction(const QString &actionName) override;

    // The text interface.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override { return caret(); }
    // A position past either end goes to that end: with 5 characters, 9 becomes 5.
    void setCursorPosition(int position) override { setCaret(clamped(position, characterCount())); }
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    // Counts UTF-16 units, as QString does, so a character outside the basic plane counts as two;
    // every offset here uses the same unit.
    int characterCount() const override { return int(all().size()); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // The editable text interface (the name box only).
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

protected:
    virtual QString all() const = 0;
    virtual bool readOnly() const = 0;
    virtual bool multiLine() const = 0;
    // The default finds lines from the text alone; override it where the layout decides the lines.
    virtual QList<int> lineBoundaries(const QString &whole) const;
    virtual int caret() const = 0;
    virtual void setCaret(int offset) = 0;
    // Equal values mean that nothing is selected.
    virtual std::pair<int, int> selected() const = 0;
    // Must cope with a start beyond the end, and with equal values, which clear the selection.
    virtual void select(int start, int end) = 0;
    // Called only for an offset that has a character; the result is in the widget's coordinates.
    virtual QRect localCharacterRect(int offset) const = 0;
    // The point lies inside the widget; the caller clamps the result.
    virtual int localOffsetAt(const QPoint &local) const = 0;
    virtual void showOffset(int offset) = 0;
    // Gets the whole new text, not just the changed part, and is reached only when readOnly() is
    // false.
    virtual void replaceAll(const QString &text, int caretAfter) = 0;

private:
    QString pieceOf(int offset, int where, QAccessible::TextBoundaryType boundaryType,
                    int *startOffset, int *endOffset) const;
};

} // namespace tessarin::AccessibleText
