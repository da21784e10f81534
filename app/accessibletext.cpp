// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibletext.h"

#include <QTextBoundaryFinder>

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
        // The finder answers -1 once it has no boundary left, and the same test ends the loop on
        // one that does not rise, so the list stays strictly rising.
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
    // A line feed as the last character begins no new piece: "a\nb" gives {0, 2, 3}, but "a\n"
    // gives {0, 2}. Without that test the text's length would stand in the list twice.
    for (int i = 0; i < length; ++i)
        if (text[i] == QLatin1Char('\n') && i + 1 < length)
            bounds.append(i + 1);
    if (length > 0)
        bounds.append(length);
    return bounds;
}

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
    // Bounds that do not run from 0 to this text's length belong to another text or to an empty
    // one, and indexing with them could read outside the text.
    if (offset < 0 || offset > length || bounds.size() < 2 || bounds.front() != 0 ||
        bounds.back() != length) {
        if (length == 0 && offset == 0 && where == 0)
            *start = *end = 0;
        return {};
    }
    // With the word bounds {0, 2, 3, 5} of "ab cd", offset 2 finds 3 as the first greater bound,
    // at index 2, so the piece is number 1, the space. Offset 5 finds none and gives 3, which is
    // past the last piece and is brought back to 2, "cd", except for characters.
    const int pieces = int(bounds.size()) - 1;
    // The piece holding the offset; at the end, the last piece, or for
    // characters the empty one after it.
    int at = int(std::upper_bound(bounds.begin(), bounds.end(), offset) - bounds.begin()) - 1;
    if (at >= pieces)
        at = boundary == QAccessible::CharBoundary ? pieces : pieces - 1;
    const int wanted = at + where;
    if (wanted < 0)
        return {};
    // Past the last piece the answer is an empty range at the end, while before the first one it
    // stays at -1, -1.
    if (wanted >= pieces) {
        *start = *end = length;
        return {};
    }
    *start = bounds[wanted];
    *end = bounds[wanted + 1];
    return text.mid(*start, *end - *start);
}

} // namespace tessarin::AccessibleText
