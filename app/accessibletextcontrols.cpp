// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The name box's and the help text's accessible interfaces: where each
// control keeps its text, caret and selection, and where it draws them.
#include "app/accessibletext.h"
#include "app/textaccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextLayout>

namespace tessarin::AccessibleText {

namespace {

// Answers from the live line edit at every call and keeps no copy of its text, caret or selection,
// so nothing here has to be refreshed when the edit changes.
class LineEditAccessible : public TextAccessible
{
public:
    explicit LineEditAccessible(QLineEdit *edit) : TextAccessible(edit) {}

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    QString all() const override { return edit()->text(); }
    bool readOnly() const override { return edit()->isReadOnly(); }
    bool multiLine() const override { return false; }
    int caret() const override { return edit()->cursorPosition(); }
    void setCaret(int offset) override { edit()->setCursorPosition(offset); }
    std::pair<int, int> selected() const override
    {
        // Without a selection selectionStart() is -1, which is no offset, so an empty range at the
        // caret stands for "nothing selected".
        if (!edit()->hasSelectedText())
            return {caret(), caret()};
        return {edit()->selectionStart(), edit()->selectionEnd()};
    }
    void select(int start, int end) override
    {
        if (start == end) {
            edit()->deselect();
            edit()->setCursorPosition(start);
        } else {
            // setSelection() takes a length, not an end: 3 to 7 becomes start 3, length 4, and
            // leaves the caret at 7.
            edit()->setSelection(start, end - start);
        }
    }
    // Where the line edit draws its text: the style's contents rectangle
    // less the text margins and the edit's own two pixels each side.
    QRect textArea() const
    {
        // The option has to describe the edit as it is drawn now. The frame width counts only
        // while the edit has a frame, or the text would be placed too far in.
        QStyleOptionFrame option;
        option.initFrom(edit());
        option.lineWidth =
            edit()->hasFrame() ? edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        return edit()
            ->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, edit())
            .marginsRemoved(edit()->textMargins())
            .adjusted(2, 0, -2, 0);
    }
    QRect localCharacterRect(int offset) const override
    {
        const QFontMetrics metrics(edit()->font());
        const QString whole = all();
        const QRect area = textArea();
        // The line of text is centred in the area: with an area 24 high from top 3 and a font 16
        // high, the character's top is 3 + 4 = 7.
        const int top = area.top() + (area.height() - metrics.height()) / 2;
        // The left edge is the width of all the text before the offset. At the end of the text
        // mid() is empty, so the rectangle has no width but keeps its place and height.
        return QRect(area.left() + metrics.horizontalAdvance(whole.left(offset)), top,
                     metrics.horizontalAdvance(whole.mid(offset, 1)), metrics.height());
    }
    int localOffsetAt(const QPoint &local) const override
    {
        return edit()->cursorPositionAt(local);
    }
    // A line edit scrolls to keep its caret in view, so moving the caret is what brings the offset
    // into sight.
    void showOffset(int offset) override { edit()->setCursorPosition(offset); }
    void replaceAll(const QString &text, int caretAfter) override
    {
        // The text goes first: setText() moves the caret to the end, and a caret set before it
        // would be lost.
        edit()->setText(text);
        edit()->setCursorPosition(caretAfter);
    }
};

// Offsets here are positions in the box's document. They fit the string from toPlainText(), as
// each paragraph break is one character in both.
class TextBoxAccessible : public TextAccessible
{
public:
    explicit TextBoxAccessible(QPlainTextEdit *box) : TextAccessible(box) {}

    // The text is all there is to it: its viewport and scroll bar are not
    // things of their own for a listener.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

private:
    QPlainTextEdit *box() const { return static_cast<QPlainTextEdit *>(widget()); }
    // Gives a separate cursor on the box's document; the box's own caret stays put until
    // setTextCursor() is called with it. The offset is clamped because QTextCursor refuses a
    // position outside the document and would stay at 0.
    QTextCursor cursorAt(int offset) const
    {
        QTextCursor cursor(box()->document());
        cursor.setPosition(clamped(offset, characterCount()));
        return cursor;
    }

    QString all() const override { return box()->toPlainText(); }
    bool readOnly() const override { return box()->isReadOnly(); }
    bool multiLine() const override { return true; }
    // The lines as they are laid out in the box, a paragraph's line feed with
    // its last line.
    QList<int> lineBoundaries(const QString &whole) const override
    {
        QList<int> bounds{0};
        const int length = int(whole.size());
        for (QTextBlock block = box()->document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            // A block not laid out yet can have no lines; it then counts as one line that begins
            // where the block does.
            const int lines = layout ? layout->lineCount() : 0;
            for (int i = 0; i < std::max(lines, 1); ++i) {
                // textStart() counts from the block's beginning: a paragraph at position 10 whose
                // second line starts at 25 gives a bound at 35.
                const int at = block.position() + (lines > 0 ? layout->lineAt(i).textStart() : 0);
                // Position 0 is in the list already, and an empty last paragraph begins at the
                // text's length, which is added after the loop. For "ab\n" the second block is at
                // 3, so the result is {0, 3} and not {0, 3, 3}.
                if (at > bounds.back() && at < length)
                    bounds.append(at);
            }
        }
        if (length > 0)
            bounds.append(length);
        return bounds;
    }
    int caret() const override { return box()->textCursor().position(); }
    void setCaret(int offset) override { box()->setTextCursor(cursorAt(offset)); }
    std::pair<int, int> selected() const override
    {
        const QTextCursor cursor = box()->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    void select(int start, int end) override
    {
        // The start becomes the anchor and the caret ends up at `end`. Equal offsets leave a bare
        // caret and clear any selection.
        QTextCursor cursor = cursorAt(start);
        cursor.setPosition(clamped(end, characterCount()), QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
    QRect localCharacterRect(int offset) const override
    {
        const QRect caretRect = box()->cursorRect(cursorAt(offset));
        const QFontMetrics metrics(box()->font());
        // at() needs an offset before the end of the text; the position after the last character
        // has no character to measure.
        const QChar c = all().at(offset);
        // A line feed has no shape of its own to measure, so it gets the width of a space.
        const int width = metrics.horizontalAdvance(c == QLatin1Char('\n') ? QLatin1Char(' ') : c);
        // cursorRect() counts from the viewport's corner, while the caller wants the box's own
        // coordinates. localOffsetAt() takes the same distance off again, so the two must change
        // together.
        return QRect(caretRect.topLeft() + box()->viewport()->pos(),
                     QSize(width, caretRect.height()));
    }
    int localOffsetAt(const QPoint &local) const override
    {
        return box()->cursorForPosition(local - box()->viewport()->pos()).position();
    }
    void showOffset(int offset) override
    {
        // Moves the caret there, as a reader asks when it follows the text.
        box()->setTextCursor(cursorAt(offset));
        // This scrolls to the box's current caret, so it has to come after the caret is moved.
        box()->ensureCursorVisible();
    }
    void replaceAll(const QString &text, int caretAfter) override
    {
        // setPlainText() puts the caret back at the start, so the caret is set afterwards, clamped
        // against the new text.
        box()->setPlainText(text);
        setCaret(caretAfter);
    }
};

} // namespace

QAccessibleInterface *lineEditInterface(QLineEdit *edit)
{
    // The factory hands this object on to Qt, which owns it from then on and deletes it; nothing
    // here may keep or free it.
    return new LineEditAccessible(edit);
}

QAccessibleInterface *textBoxInterface(QPlainTextEdit *box)
{
    return new TextBoxAccessible(box);
}

} // namespace tessarin::AccessibleText
