// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text that a screen reader reads in the name box and the help text: the
// pieces at, before and after every offset by every boundary, out of range
// included, answered at once and consistent with the text; and attribute runs
// that cover the text.
#include "formfixture.h"

#include "app/accessibletext.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using tessarin::AccessibleText::boundaries;
using tessarin::AccessibleText::piece;

namespace {

// Checks the text answers behind a screen reader at two levels. The table test calls boundaries
// and piece directly through at(), with exact text and offsets for each row. The other tests build
// a real form, open a panel and ask the widget's accessible interface, so they also cover the path
// from Qt to the control. The sweep compares answers with the control's own text instead of fixed
// values, running through this list of boundary types.
const QAccessible::TextBoundaryType allBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// The range is half-open: start is the first character and end is one past the last. -1 and -1
// mean there is no such piece, while an equal start and end at 0 or above is an empty piece at a
// real place.
struct Piece
{
    QString text;
    int start;
    int end;
};

// where picks the piece relative to the offset: -1 before it, 0 at it, 1 after it. The same
// boundary type goes to both calls, so the break list and the rule applied to it match.
Piece at(const QString &text, int offset, int where, QAccessible::TextBoundaryType boundary)
{
    Piece p;
    p.text = piece(text, boundaries(text, boundary), offset, where, boundary, &p.start, &p.end);
    return p;
}

// Gives null both for a widget without an accessible interface and for one whose interface offers
// no text, so callers verify the result before using it.
QAccessibleTextInterface *textOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->textInterface() : nullptr;
}

} // namespace

class AccessibleText : public QObject
{
    Q_OBJECT
private slots:
    void pieces_data();
    void pieces();
    void everyCallAtEveryOffsetAnswers_data();
    void everyCallAtEveryOffsetAnswers();
    void attributeRunsCoverTheName();
    void editsThroughTheInterface();
};

// Each row streams its values in the order of these columns, and Qt Test checks every value's type
// against its column.
void AccessibleText::pieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // The boundary column is an int, so the enum values are held as ints here and cast back in
    // pieces().
    const int word = QAccessible::WordBoundary;
    const int chr = QAccessible::CharBoundary;
    const int line = QAccessible::LineBoundary;
    // The freeze: the word at the end of the name.
    QTest::newRow("word at end") << "player" << 6 << 0 << word << "player" << 0 << 6;
    // -1 is read as the text's length, here 6, so the answer equals the row above. -2 has no such
    // meaning and finds nothing.
    QTest::newRow("word at -1 is the end") << "player" << -1 << 0 << word << "player" << 0 << 6;
    QTest::newRow("word past the end") << "player" << 7 << 0 << word << "" << -1 << -1;
    QTest::newRow("word before -2") << "player" << -2 << 0 << word << "" << -1 << -1;
    QTest::newRow("word in the middle") << "player" << 3 << 0 << word << "player" << 0 << 6;
    // The two ends differ: past the last word comes an empty piece at 6..6, but before the first
    // word there is no piece, -1..-1.
    QTest::newRow("word after the last") << "player" << 2 << 1 << word << "" << 6 << 6;
    QTest::newRow("word before the first") << "player" << 2 << -1 << word << "" << -1 << -1;
    QTest::newRow("two words, second") << "big cat" << 5 << 0 << word << "cat" << 4 << 7;
    // "big cat" breaks at 0, 3, 4 and 7, so the space is a piece of its own, 3..4, and is also
    // what comes before "cat".
    QTest::newRow("two words, space") << "big cat" << 3 << 0 << word << " " << 3 << 4;
    QTest::newRow("two words, before the second") << "big cat" << 4 << -1 << word << " " << 3 << 4;
    QTest::newRow("two words, at the end") << "big cat" << 7 << 0 << word << "cat" << 4 << 7;
    // Offsets count QString's UTF-16 units, not UTF-8 bytes: seven letters and a space put the
    // second word at 8..12.
    QTest::newRow("Ukrainian word") << "гравець один" << 12 << 0 << word << "один" << 8 << 12;
    // At the end a word request falls back to the last word, but a character request gets an empty
    // piece, since no character starts at 6.
    QTest::newRow("char at end is empty") << "player" << 6 << 0 << chr << "" << 6 << 6;
    QTest::newRow("char before the end") << "player" << 6 << -1 << chr << "r" << 5 << 6;
    QTest::newRow("char at 0") << "player" << 0 << 0 << chr << "p" << 0 << 1;
    QTest::newRow("char after the last") << "player" << 5 << 1 << chr << "" << 6 << 6;
    QTest::newRow("line of a single line") << "player" << 6 << 0 << line << "player" << 0 << 6;
    QTest::newRow("second line") << "ab\ncd" << 4 << 0 << line << "cd" << 3 << 5;
    // The line feed at index 2 belongs to the line it ends, so the first line is 0..3 and the
    // second starts at 3.
    QTest::newRow("first line keeps its feed") << "ab\ncd" << 0 << 0 << line << "ab\n" << 0 << 3;
    // Offset 0 is both start and end of an empty text, so it gets an empty piece at 0..0; offset 1
    // lies outside and gets -1..-1.
    QTest::newRow("empty text, at 0") << "" << 0 << 0 << word << "" << 0 << 0;
    QTest::newRow("empty text, at 1") << "" << 1 << 0 << word << "" << -1 << -1;
    QTest::newRow("empty text, before") << "" << 0 << -1 << chr << "" << -1 << -1;
    QTest::newRow("whole text") << "big cat" << 7 << 0 << int(QAccessible::NoBoundary) << "big cat"
                                << 0 << 7;
}

void AccessibleText::pieces()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, where);
    QFETCH(int, boundary);
    QFETCH(QString, expected);
    QFETCH(int, start);
    QFETCH(int, end);
    const Piece p = at(text, offset, where, QAccessible::TextBoundaryType(boundary));
    QCOMPARE(p.text, expected);
    QCOMPARE(p.start, start);
    QCOMPARE(p.end, end);
}

void AccessibleText::everyCallAtEveryOffsetAnswers_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("name box, player") << "Edit1"
                                      << "player";
    QTest::newRow("name box, two words") << "Edit1"
                                         << "Ann  Lee-Smith, 2";
    QTest::newRow("name box, empty") << "Edit1"
                                     << "";
    QTest::newRow("name box, Ukrainian") << "Edit1" << QStringLiteral("Гравець з'явився");
    // The help text is not set by the test, so this row carries no text and only the beginning of
    // the control's own text is compared.
    QTest::newRow("help text") << "Memo1" << QString();
}

// Every call of the text interface at every offset from -1 to one past the
// end, by every boundary: each answers, and what it answers is a piece of the
// text at the place it names. Qt's own line edit never returned from the
// word at the end.
void AccessibleText::everyCallAtEveryOffsetAnswers()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    FormFixture f;
    f.showAndActivate();
    QWidget *w = control == QLatin1String("Edit1") ? static_cast<QWidget *>(f.form().ui().Edit1)
                                                   : static_cast<QWidget *>(f.form().ui().Memo1);
    if (control == QLatin1String("Edit1")) {
        // The click comes before setText because the box holds "player" once the panel is open, as
        // attributeRunsCoverTheName expects; the row's text has to replace that.
        f.form().Image4Click();
        f.form().ui().Edit1->setText(text);
    } else {
        f.form().Image5Click();
    }
    QTRY_VERIFY(w->isVisible());
    QAccessibleTextInterface *t = textOf(w);
    QVERIFY(t);
    // Measured once and used as the limit for every loop below, which holds because none of the
    // calls made here edits the text.
    const int length = t->characterCount();
    const QString whole = t->text(0, length);
    QCOMPARE(whole.size(), length);
    if (control == QLatin1String("Memo1"))
        QVERIFY(whole.startsWith(QStringLiteral("Game for the development of logic, version 1.1")));
    else
        QCOMPARE(whole, text);

    QElapsedTimer clock;
    // Started after the form is up, so that only the interface calls are timed.
    clock.start();
    // What a reader asks after End and Ctrl+Left: the word at the end.
    int start = -2;
    int end = -2;
    const QString last = t->textAtOffset(length, QAccessible::WordBoundary, &start, &end);
    // An empty name has no last word; its answers are checked in the loop below.
    if (length > 0) {
        QVERIFY(!last.isEmpty());
        QCOMPARE(end, length);
        QCOMPARE(last, whole.mid(start));
    }
    for (QAccessible::TextBoundaryType boundary : allBoundaries) {
        // For "player" this is 8 offsets, -1 to 7, which with three calls and six boundaries makes
        // 144 requests.
        for (int offset = -1; offset <= length + 1; ++offset) {
            using Call = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType,
                                                               int *, int *) const;
            // A call through a pointer to a virtual member still reaches the override of the
            // actual interface, so one loop body serves all three.
            for (Call call : {&QAccessibleTextInterface::textBeforeOffset,
                              &QAccessibleTextInterface::textAtOffset,
                              &QAccessibleTextInterface::textAfterOffset}) {
                // -2 is never a valid answer, so a call that leaves start unwritten fails the
                // range check instead of passing on the previous result.
                start = -2;
                end = -2;
                const QString got = (t->*call)(offset, boundary, &start, &end);
                if (start == -1) {
                    QCOMPARE(end, -1);
                    QVERIFY(got.isEmpty());
                    continue;
                }
                QVERIFY2(
                    0 <= start && start <= end && end <= length,
                    qPrintable(QStringLiteral("%1..%2 at %3").arg(start).arg(end).arg(offset)));
                QCOMPARE(got, whole.mid(start, end - start));
                // Only the piece at an offset must contain it; the other two calls name
                // neighbours. The end is left out because there the last word, 0..6 for offset 6,
                // does not contain the offset.
                if (call == &QAccessibleTextInterface::textAtOffset && offset >= 0 &&
                    offset < length)
                    QVERIFY(start <= offset && offset < end);
            }
        }
    }
    // Many results here are ignored: the point is that each call returns for offsets outside the
    // text and for reversed ranges, such as text(3, 2).
    for (int offset = -1; offset <= length + 1; ++offset) {
        t->attributes(offset, &start, &end);
        if (offset >= 0 && offset < length)
            QVERIFY(start <= offset && offset < end);
        t->characterRect(offset);
        t->text(offset, length + 1);
        t->text(-1, offset);
        t->text(offset, offset - 1);
        t->setCursorPosition(offset);
        // Whatever position was asked for, -1 and length + 1 included, the cursor must end up
        // inside the text.
        QVERIFY(t->cursorPosition() >= 0 && t->cursorPosition() <= length);
        // Near the end this reaches past the text, 7..9 for "player" at offset 7, yet the
        // selection reported back must lie within it.
        t->setSelection(0, offset, offset + 2);
        t->selection(0, &start, &end);
        QVERIFY(start >= 0 && start <= end && end <= length);
        t->selection(1, &start, &end);
        t->removeSelection(0);
        t->addSelection(offset - 2, offset);
        t->removeSelection(1);
        t->scrollToSubstring(offset, offset + 1);
    }
    // One point outside the widget and one in its middle, in the screen coordinates that
    // offsetAtPoint takes.
    t->offsetAtPoint(w->mapToGlobal(QPoint(-5, -5)));
    t->offsetAtPoint(w->mapToGlobal(w->rect().center()));
    // An end of -1 means up to the end of the text. The comparison also shows that the sweep left
    // the text unchanged.
    QCOMPARE(t->text(0, -1), whole);
    // A few thousand calls take milliseconds; a second is plenty on a
    // loaded machine.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

// One run over the whole name from any offset in it: a reader that splits
// the name by runs reads it whole.
void AccessibleText::attributeRunsCoverTheName()
{
    FormFixture f;
    f.showAndActivate();
    f.form().Image4Click();
    QAccessibleTextInterface *t = textOf(f.form().ui().Edit1);
    QVERIFY(t);
    QCOMPARE(t->text(0, -1), QStringLiteral("player"));
    // Offset 6, just after the last letter, is included and must report the same run, 0..6.
    for (int offset = 0; offset <= 6; ++offset) {
        int start = -2;
        int end = -2;
        const QString attributes = t->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 6);
        QVERIFY2(attributes.contains(QStringLiteral("font-family:")), qPrintable(attributes));
    }
}

void AccessibleText::editsThroughTheInterface()
{
    FormFixture f;
    f.showAndActivate();
    f.form().Image4Click();
    QLineEdit *edit = f.form().ui().Edit1;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
    QAccessibleEditableTextInterface *e = iface->editableTextInterface();
    QVERIFY(e);
    // Each edit starts from the result of the one before. Position 99 is brought back to the end,
    // 6, so the text is appended.
    e->insertText(99, QStringLiteral(" one"));
    QCOMPARE(edit->text(), QStringLiteral("player one"));
    // The start -3 becomes 0, so 0..2 is deleted, which removes "pl".
    e->deleteText(-3, 2);
    QCOMPARE(edit->text(), QStringLiteral("ayer one"));
    // "ayer one" has 8 characters, so 5..99 covers 5..8, the word "one".
    e->replaceText(5, 99, QStringLiteral("two"));
    QCOMPARE(edit->text(), QStringLiteral("ayer two"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("ayer two"));
    // The help text is read-only: nothing to edit.
    QVERIFY(!QAccessible::queryAccessibleInterface(f.form().ui().Memo1)->editableTextInterface());
}

// Supplies main with a QApplication, which the widgets need. The moc include must follow because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AccessibleText)
#include "app_accessible_text.moc"
