// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

class QAccessibleInterface;
class QLineEdit;
class QPlainTextEdit;

namespace tessarin {

// The text side of the name box and the help text for screen readers, our
// own rather than Qt's: Qt 6.4's line edit loops for good when asked for the
// word at the end of its text (a screen reader asks that at every Ctrl+Left
// from the end), and it reports attribute runs of no length, after which a
// reader drops the name's last letter. Every call here takes any offset and
// any range, in range or not, and answers at once.
namespace AccessibleText {

// Where the pieces of `text` begin by `boundary`, and its end: 0 first,
// text.size() last, strictly rising; {0} for an empty text. Lines are the
// text's paragraphs here (a single-line box has one); the help text gives
// its laid-out lines itself.
QList<int> boundaries(const QString &text, QAccessible::TextBoundaryType boundary);

// The piece of `text` between `bounds` (as boundaries() gives them) at
// `offset` (where = 0), the one before it (-1) or the one after it (1), with
// its start and end. At the end of the text the piece at it is the last one
// (the word a caret at the end stands after), but for characters, where it is
// empty. Offset -1 is the end, as Qt has it; any other offset outside the text
// gives an empty text at -1, -1.
QString piece(const QString &text, const QList<int> &bounds, int offset, int where,
              QAccessible::TextBoundaryType boundary, int *start, int *end);

// The name box's and the help text's accessible interfaces.
QAccessibleInterface *lineEditInterface(QLineEdit *edit);
QAccessibleInterface *textBoxInterface(QPlainTextEdit *box);

} // namespace AccessibleText

} // namespace tessarin
