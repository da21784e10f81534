// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bestgamesdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QShortcut>
#include <QTableWidget>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace tessarin {

namespace {

// The column headers, in the player's language.
QStringList headers()
{
    // The order is shared with the cells built in setTable() and the fields in plainText(), and
    // setTable() picks out columns 1 and 6 by number. A column added or moved here has to follow
    // in both.
    return {BestGamesDialog::tr("Rank"), BestGamesDialog::tr("Name"),
            //: The highest score a game reached.
            BestGamesDialog::tr("Score"), BestGamesDialog::tr("Level"),
            //: How many figures the game placed.
            BestGamesDialog::tr("Placements"),
            //: How many rows and columns the game cleared.
            BestGamesDialog::tr("Lines"),
            //: When the game ended.
            BestGamesDialog::tr("Date")};
}

// A count in the player's locale (digit grouping).
QString number(std::int64_t n)
{
    return QLocale().toString(qlonglong(n));
}

// Such characters would reorder the text around them, break a row in two or leave no trace of
// themselves, so displayName() puts a visible replacement character in their place.
bool hidden(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format: // bidirectional overrides, zero-width characters
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString BestGamesDialog::displayName(const std::string &name)
{
    QString shown;
    // The name is walked by whole code points, so that a character outside the basic plane is
    // judged as one and not as two surrogates.
    for (const char32_t c : QString::fromUtf8(name.data(), qsizetype(name.size())).toUcs4())
        shown += hidden(c) ? QString(QChar::ReplacementCharacter) : QString::fromUcs4(&c, 1);

    // The length is counted in graphemes, so a letter is never parted from its combining marks. If
    // nameLength were 5, "abcde" would come back whole, while "abcdef" would have its cut at 4 and
    // become "abcd" and an ellipsis, again five long.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, shown);
    int count = 0;
    qsizetype cut = -1; // where the first nameLength - 1 graphemes end
    while (graphemes.toNextBoundary() >= 0) {
        ++count;
        // The cut is noted on the way, before it is known whether the name is too long. This needs
        // a nameLength of at least 2; with 1 the cut would stay at -1.
        if (count == nameLength - 1)
            cut = graphemes.position();
        if (count > nameLength)
            return shown.left(cut) + QChar(0x2026);
    }
    return shown;
}

QString BestGamesDialog::displayDate(const LocalDateTime &t)
{
    // The C locale (no language chosen) keeps the date as the file has it.
    const QLocale locale;
    const QDateTime when(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute));
    // A date that does not exist, such as 31 February, also falls back to the record's own text,
    // cut to its first 16 characters.
    if (locale.language() == QLocale::C || !when.isValid())
        return QString::fromStdString(t.text()).left(16);
    return locale.toString(when, QLocale::ShortFormat);
}

QString BestGamesDialog::plainText(const BestGames &table, std::int64_t lastEnded,
                                   const QString &marker)
{
    if (table.rows().empty())
        return tr("No games in the table of best games yet.") + QLatin1Char('\n');
    // Expects the seven fields in the order of headers(). A positive width aligns to the right and
    // a negative one to the left; a field longer than its width is not cut but pushes the rest of
    // its line along.
    const auto line = [](const QStringList &f) {
        return QStringLiteral("%1  %2  %3  %4  %5  %6  %7\n")
            .arg(f[0], 4)
            .arg(f[1], -nameLength)
            .arg(f[2], 11)
            .arg(f[3], 5)
            .arg(f[4], 10)
            .arg(f[5], 6)
            .arg(f[6]);
    };
    QString text = line(headers());
    int rank = 0;
    // The rank is the row's place in the table, counted from 1. The marker shares the rank's four
    // places: with ">" the third row begins " > 3".
    for (const GameRecord &r : table.rows())
        text +=
            line({(r.serial == lastEnded ? marker + QLatin1Char(' ') : QString()) + number(++rank),
                  displayName(r.name), number(r.peak), number(r.level), number(r.placements),
                  number(r.lines), displayDate(r.ended)});
    return text;
}

// Builds the dialog without rows; setTable() fills it and can be called again whenever the table
// changes.
BestGamesDialog::BestGamesDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BestGamesDialog"));
    setWindowTitle(tr("Best games"));
    setModal(false);
    // Closing only hides the dialog, so the same object can be shown again with its rows.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_empty = new QLabel(tr("No games in the table yet."), this);
    m_empty->setTextFormat(Qt::PlainText);
    const QStringList columns = headers();
    m_table = new QTableWidget(0, int(columns.size()), this);
    m_table->setObjectName(QStringLiteral("bestGamesTable"));
    m_table->setAccessibleName(tr("Best games"));
    m_table->setHorizontalHeaderLabels(columns);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(false);

    // The table takes neither selection nor keyboard focus, so the dialog itself answers the copy
    // key, with the whole of text().
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this,
            [this] { QApplication::clipboard()->setText(text()); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so a click on it arrives as rejected and not as
    // accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_empty);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    resize(640, 360);
}

void BestGamesDialog::setTable(const BestGames &table, std::int64_t lastEnded)
{
    m_shown = table;
    m_lastEnded = lastEnded;
    const auto &rows = table.rows();
    // Rows beyond the new count go away with their items; the cells of the rows that stay are
    // replaced below.
    m_table->setRowCount(int(rows.size()));
    // Stays -1 when no row has the serial of the game that ended last, as when that game did not
    // enter the table.
    m_marked = -1;
    for (int i = 0; i < int(rows.size()); ++i) {
        const GameRecord &r = rows[std::size_t(i)];
        const bool marked = r.serial == lastEnded;
        if (marked)
            m_marked = i;
        const QStringList cells = {(marked ? QStringLiteral("\u25B6 ") : QString()) + number(i + 1),
                                   displayName(r.name),
                                   number(r.peak),
                                   number(r.level),
                                   number(r.placements),
                                   number(r.lines),
                                   displayDate(r.ended)};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // The marker is a picture to the eye; a screen reader says it.
            if (marked && c == 0)
                //: The rank cell of the game that ended last in the best games table.
                item->setData(Qt::AccessibleTextRole, tr("%1, the game just ended").arg(i + 1));
            // Numbers are set to the right so that their digits line up; the name (1) and the date
            // (6) keep the default alignment.
            if (c != 1 && c != 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (marked) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The table takes ownership of the item and deletes the one that was in the cell, so
            // filling it again leaks nothing.
            m_table->setItem(i, c, item);
        }
    }
    // Comes after the loop because the widths depend on the new texts and on the marked row's bold
    // font.
    m_table->resizeColumnsToContents();
    m_empty->setVisible(rows.empty());
}

} // namespace tessarin
