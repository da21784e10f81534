// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibletext.h"

#include "app/formcontrols.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace tessarin::AccessibleText {

namespace {

// The boundaries Qt's finder gives, walked forwards only and at most once
// per character, so that no text can keep the walk going.
QList<int> finderBoundaries(const QString &text, QTextBoundaryFinder::BoundaryType type)
{
    QList<int> bounds{0};
    const int length = int(text.size());
    if (length == 0)
        return bounds;
    QTextBoundaryFinder finder(type, text);
    finder.toStart();
    for (int steps = 0; steps <= length; ++steps) {
        const qsizetype at = finder.toNextBoundary();
        if (at <= bounds.back() || at > length)
            break;
        bounds.append(int(at));
    }
    if (bounds.back() != length)
        bounds.append(length);
    return bounds;
}

// After every line feed.
QList<int> paragraphBoundaries(const QString &text)
{
    QList<int> bounds{0};
    const int length = int(text.size());
    for (int i = 0; i < length; ++i)
        if (text[i] == QLatin1Char('\n') && i + 1 < length)
            bounds.append(i + 1);
    if (length > 0)
        bounds.append(length);
    return bounds;
}

int clamped(int offset, int length)
{
    return std::clamp(offset, 0, length);
}

QString fontAttributes(const QFont &font)
{
    const QFontInfo info(font);
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;")
        .arg(info.family())
        .arg(info.pointSize())
        .arg(int(info.weight()))
        .arg(info.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}

// What the two text controls share: every text call over the control's
// plain text, its pieces, caret and selection, with every offset checked.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    explicit TextAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface && !readOnly())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.readOnly = readOnly();
        state.editable = !readOnly();
        state.multiLine = multiLine();
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return all();
        return QAccessibleWidget::text(t);
    }

    void doAction(const QString &actionName) override
    {
        // The keyboard goes only where a click could put it.
        if (actionName == setFocusAction()) {
            if (clickReaches(widget()))
                widget()->setFocus(Qt::OtherFocusReason);
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    // The text interface.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const auto [start, end] = selected();
        if (selectionIndex == 0 && start != end) {
            *startOffset = start;
            *endOffset = end;
        }
    }
    int selectionCount() const override
    {
        const auto [start, end] = selected();
        return start != end ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0 && selectionCount() > 0)
            select(caret(), caret());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int length = characterCount();
        select(clamped(startOffset, length), clamped(endOffset < 0 ? length : endOffset, length));
    }
    int cursorPosition() const override { return caret(); }
    void setCursorPosition(int position) override { setCaret(clamped(position, characterCount())); }
    QString text(int startOffset, int endOffset) const override
    {
        const QString whole = all();
        const int length = int(whole.size());
        const int start = clamped(startOffset, length);
        const int end = endOffset < 0 ? length : clamped(endOffset, length);
        return start < end ? whole.mid(start, end - start) : QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        return pieceOf(offset, -1, boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        return pieceOf(offset, 1, boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        return pieceOf(offset, 0, boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return int(all().size()); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        const QRect local = localCharacterRect(offset);
        return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = widget()->mapFromGlobal(point);
        if (!widget()->rect().contains(local))
            return -1;
        return clamped(localOffsetAt(local), characterCount());
    }
    void scrollToSubstring(int startIndex, int) override
    {
        showOffset(clamped(startIndex, characterCount()));
    }
    // One run of one font over the whole text: the text has no formatting.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int length = characterCount();
        if (offset < -1 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        return fontAttributes(widget()->font());
    }

    // The editable text interface (the name box only).
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (readOnly())
            return;
        const QString whole = all();
        const int length = int(whole.size());
        const int start = clamped(startOffset, length);
        const int end = std::max(start, endOffset < 0 ? length : clamped(endOffset, length));
        replaceAll(whole.left(start) + text + whole.mid(end), start + int(text.size()));
    }

protected:
    virtual QString all() const = 0;
    virtual bool readOnly() const = 0;
    virtual bool multiLine() const = 0;
    virtual QList<int> lineBoundaries(const QString &whole) const
    {
        return boundaries(whole, QAccessible::LineBoundary);
    }
    virtual int caret() const = 0;
    virtual void setCaret(int offset) = 0;
    virtual std::pair<int, int> selected() const = 0;
    virtual void select(int start, int end) = 0;
    virtual QRect localCharacterRect(int offset) const = 0;
    virtual int localOffsetAt(const QPoint &local) const = 0;
    virtual void showOffset(int offset) = 0;
    virtual void replaceAll(const QString &text, int caretAfter) = 0;

private:
    QString pieceOf(int offset, int where, QAccessible::TextBoundaryType boundaryType,
                    int *startOffset, int *endOffset) const
    {
        const QString whole = all();
        const QList<int> bounds = boundaryType == QAccessible::LineBoundary
                                      ? lineBoundaries(whole)
                                      : boundaries(whole, boundaryType);
        return piece(whole, bounds, offset, where, boundaryType, startOffset, endOffset);
    }
};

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
            edit()->setSelection(start, end - start);
        }
    }
    // Where the line edit draws its text: the style's contents rectangle
    // less the text margins and the edit's own two pixels each side.
    QRect textArea() const
    {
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
        const int top = area.top() + (area.height() - metrics.height()) / 2;
        return QRect(area.left() + metrics.horizontalAdvance(whole.left(offset)), top,
                     metrics.horizontalAdvance(whole.mid(offset, 1)), metrics.height());
    }
    int localOffsetAt(const QPoint &local) const override
    {
        return edit()->cursorPositionAt(local);
    }
    void showOffset(int offset) override { edit()->setCursorPosition(offset); }
    void replaceAll(const QString &text, int caretAfter) override
    {
        edit()->setText(text);
        edit()->setCursorPosition(caretAfter);
    }
};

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
            const int lines = layout ? layout->lineCount() : 0;
            for (int i = 0; i < std::max(lines, 1); ++i) {
                const int at = block.position() + (lines > 0 ? layout->lineAt(i).textStart() : 0);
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
        QTextCursor cursor = cursorAt(start);
        cursor.setPosition(clamped(end, characterCount()), QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
    QRect localCharacterRect(int offset) const override
    {
        const QRect caretRect = box()->cursorRect(cursorAt(offset));
        const QFontMetrics metrics(box()->font());
        const QChar c = all().at(offset);
        const int width = metrics.horizontalAdvance(c == QLatin1Char('\n') ? QLatin1Char(' ') : c);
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
        box()->ensureCursorVisible();
    }
    void replaceAll(const QString &text, int caretAfter) override
    {
        box()->setPlainText(text);
        setCaret(caretAfter);
    }
};

} // namespace

QList<int> boundaries(const QString &text, QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::CharBoundary:
        return finderBoundaries(text, QTextBoundaryFinder::Grapheme);
    case QAccessible::WordBoundary:
        return finderBoundaries(text, QTextBoundaryFinder::Word);
    case QAccessible::SentenceBoundary:
        return finderBoundaries(text, QTextBoundaryFinder::Sentence);
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        return paragraphBoundaries(text);
    case QAccessible::NoBoundary:
        break;
    }
    return text.isEmpty() ? QList<int>{0} : QList<int>{0, int(text.size())};
}

QString piece(const QString &text, const QList<int> &bounds, int offset, int where,
              QAccessible::TextBoundaryType boundary, int *start, int *end)
{
    const int length = int(text.size());
    *start = *end = -1;
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length || bounds.size() < 2 || bounds.front() != 0 ||
        bounds.back() != length) {
        if (length == 0 && offset == 0 && where == 0)
            *start = *end = 0;
        return {};
    }
    const int pieces = int(bounds.size()) - 1;
    // The piece holding the offset; at the end, the last piece, or for
    // characters the empty one after it.
    int at = int(std::upper_bound(bounds.begin(), bounds.end(), offset) - bounds.begin()) - 1;
    if (at >= pieces)
        at = boundary == QAccessible::CharBoundary ? pieces : pieces - 1;
    const int wanted = at + where;
    if (wanted < 0)
        return {};
    if (wanted >= pieces) {
        *start = *end = length;
        return {};
    }
    *start = bounds[wanted];
    *end = bounds[wanted + 1];
    return text.mid(*start, *end - *start);
}

QAccessibleInterface *lineEditInterface(QLineEdit *edit)
{
    return new LineEditAccessible(edit);
}

QAccessibleInterface *textBoxInterface(QPlainTextEdit *box)
{
    return new TextBoxAccessible(box);
}

} // namespace tessarin::AccessibleText
