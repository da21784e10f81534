// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/textaccessible.h"

#include "app/accessibletext.h"
#include "app/formcontrols.h"

#include <QFontInfo>
#include <QWidget>

namespace tessarin::AccessibleText {

namespace {

// Answers a screen reader's text calls by reducing each to virtual hooks that supply the control's
// whole text, caret, selection and geometry. The text is read afresh through all() on each call,
// so no offset is cached between calls. Offsets from outside are clamped or refused before they
// reach a hook. The three boundary queries meet in pieceOf, and the three edits in replaceText,
// which hands the control a complete new text and a caret position.
QString fontAttributes(const QFont &font)
{
    // QFontInfo describes the font really in use after matching, which may differ from the one
    // asked for, and gives a point size even when the font was set in pixels.
    const QFontInfo info(font);
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;")
        .arg(info.family())
        .arg(info.pointSize())
        .arg(int(info.weight()))
        .arg(info.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}

} // namespace

void *TextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    // While the control is read-only this query falls through to the base class, so this object
    // doesn't offer its editing calls.
    if (type == QAccessible::EditableTextInterface && !readOnly())
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.readOnly = readOnly();
    state.editable = !readOnly();
    state.multiLine = multiLine();
    return state;
}

QString TextAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return all();
    return QAccessibleWidget::text(t);
}

void TextAccessible::doAction(const QString &actionName)
{
    // The keyboard goes only where a click could put it.
    if (actionName == setFocusAction()) {
        if (clickReaches(widget()))
            widget()->setFocus(Qt::OtherFocusReason);
        // Returns even when the focus was refused; the base class would otherwise carry out the
        // same action without the click test.
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void TextAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const auto [start, end] = selected();
    // Equal ends are a bare caret, not a selection, so they give 0 and 0, as does an index other
    // than 0.
    if (selectionIndex == 0 && start != end) {
        *startOffset = start;
        *endOffset = end;
    }
}

int TextAccessible::selectionCount() const
{
    const auto [start, end] = selected();
    return start != end ? 1 : 0;
}

void TextAccessible::addSelection(int startOffset, int endOffset)
{
    // There is one selection at most, so adding one replaces whatever was selected.
    setSelection(0, startOffset, endOffset);
}

void TextAccessible::removeSelection(int selectionIndex)
{
    // An empty range at the caret drops the selection while asking for the caret to stay where it
    // is.
    if (selectionIndex == 0 && selectionCount() > 0)
        select(caret(), caret());
}

void TextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int length = characterCount();
    // A negative end means the end of the text: with 10 characters, 3 and -1 select 3 to 10. The
    // two ends are not sorted, so 8 and 3 reach select() in that order.
    select(clamped(startOffset, length), clamped(endOffset < 0 ? length : endOffset, length));
}

QString TextAccessible::text(int startOffset, int endOffset) const
{
    const QString whole = all();
    const int length = int(whole.size());
    const int start = clamped(startOffset, length);
    const int end = endOffset < 0 ? length : clamped(endOffset, length);
    // For "hello", 1 and -1 give "ello", while a reversed range such as 3 and 2 gives an empty
    // string.
    return start < end ? whole.mid(start, end - start) : QString();
}

QString TextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return pieceOf(offset, -1, boundaryType, startOffset, endOffset);
}

QString TextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const
{
    return pieceOf(offset, 1, boundaryType, startOffset, endOffset);
}

QString TextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int *startOffset, int *endOffset) const
{
    return pieceOf(offset, 0, boundaryType, startOffset, endOffset);
}

QRect TextAccessible::characterRect(int offset) const
{
    // The offset just past the last character is a valid caret place but has no character, so it
    // gets an empty rectangle too.
    if (offset < 0 || offset >= characterCount())
        return {};
    const QRect local = localCharacterRect(offset);
    // The hook answers in the widget's coordinates and accessibility clients expect the screen's;
    // only the corner needs mapping, the size carries over.
    return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
}

int TextAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = widget()->mapFromGlobal(point);
    // -1 is kept for points outside the widget. Inside it, even over blank space, the answer is
    // clamped to 0 up to the length.
    if (!widget()->rect().contains(local))
        return -1;
    return clamped(localOffsetAt(local), characterCount());
}

void TextAccessible::scrollToSubstring(int startIndex, int)
{
    // Only the start of the range is brought into view; the end is ignored.
    showOffset(clamped(startIndex, characterCount()));
}

// One run of one font over the whole text: the text has no formatting.
QString TextAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    const int length = characterCount();
    // -1 and the length itself are accepted although no character stands there. Empty text
    // therefore yields a run from 0 to 0 with the font still described.
    if (offset < -1 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = length;
    return fontAttributes(widget()->font());
}

void TextAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TextAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void TextAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Inserting and deleting end here as well, so this one test covers all three edits, even for a
    // caller that got the interface while the text was editable.
    if (readOnly())
        return;
    const QString whole = all();
    const int length = int(whole.size());
    const int start = clamped(startOffset, length);
    // The end never falls before the start, so a reversed range removes nothing and the new text
    // goes in at the start.
    const int end = std::max(start, endOffset < 0 ? length : clamped(endOffset, length));
    // Replacing 2 to 4 of "abcdef" with "XY" builds "abXYef" and asks for the caret at 4, just
    // after the new text.
    replaceAll(whole.left(start) + text + whole.mid(end), start + int(text.size()));
}

QList<int> TextAccessible::lineBoundaries(const QString &whole) const
{
    return boundaries(whole, QAccessible::LineBoundary);
}

QString TextAccessible::pieceOf(int offset, int where, QAccessible::TextBoundaryType boundaryType,
                                int *startOffset, int *endOffset) const
{
    const QString whole = all();
    // Only line breaks go through the virtual hook, since they can depend on how a control lays
    // its text out; the other boundaries follow from the text alone. The bounds and the piece must
    // come from the same copy of the text, or the offsets would not match.
    const QList<int> bounds = boundaryType == QAccessible::LineBoundary
                                  ? lineBoundaries(whole)
                                  : boundaries(whole, boundaryType);
    return piece(whole, bounds, offset, where, boundaryType, startOffset, endOffset);
}

} // namespace tessarin::AccessibleText
