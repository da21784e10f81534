// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/statsdialog.h"

#include "app/statschart.h"
#include "app/statstext.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tessarin {

// Shows a game history as a sentence, two painted charts and a table. The constructor builds the
// widgets once, without data, and fixes their names for assistive tools and their tab order.
// setHistory() then reduces the history to one HistoryStats and feeds every view from it, so they
// agree with each other. It can be called again at any time, since each call replaces the previous
// contents.
StatsDialog::StatsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("statsDialog"));
    setWindowTitle(tr("Statistics"));
    setModal(false);
    // Closing only hides the dialog, so the same widgets can be filled and shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("statsSummary"));
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);
    m_summary->setWordWrap(true);
    // Reached by Tab and read whole, like the charts after it (the flags set
    // a focus policy of their own: the policy comes after them).
    m_summary->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_summary->setFocusPolicy(Qt::StrongFocus);

    m_chart = new ScoreChart(this);
    m_chart->setObjectName(QStringLiteral("statsChart"));
    m_chart->setAccessibleName(tr("Scores of the last games"));

    m_levels = new LevelBars(this);
    m_levels->setObjectName(QStringLiteral("statsLevels"));
    m_levels->setAccessibleName(tr("Games by peak level"));

    m_numbers = new QTableWidget(0, 2, this);
    m_numbers->setObjectName(QStringLiteral("statsNumbers"));
    m_numbers->setAccessibleName(tr("Numbers"));
    m_numbers->setHorizontalHeaderLabels({tr("What"), tr("Value")});
    m_numbers->verticalHeader()->hide();
    m_numbers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_numbers->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the Close button instead of stepping through the cells.
    m_numbers->setTabKeyNavigation(false);
    m_numbers->setWordWrap(false);
    m_numbers->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_numbers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_numbers->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so the button box reports it through rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    // The stretch factors share spare height between the two charts at 3 to 2.
    layout->addWidget(m_chart, 3);
    layout->addWidget(m_levels, 2);
    layout->addWidget(m_numbers);
    layout->addWidget(buttons);
    // Each call links one pair, so the chain must be built front to back.
    setTabOrder(m_summary, m_chart);
    setTabOrder(m_chart, m_levels);
    setTabOrder(m_levels, m_numbers);
    setTabOrder(m_numbers, buttons->button(QDialogButtonBox::Close));
}

void StatsDialog::setHistory(const GameHistory &history)
{
    const QLocale locale;
    const HistoryStats st = statsOf(history);
    const QString summary = StatsText::summary(st, locale);
    m_summary->setText(summary);
    m_summary->setAccessibleName(summary);
    m_chart->setPoints(st.chart);
    m_chart->setAccessibleDescription(summary);
    m_chart->setToolTip(summary);
    m_levels->setCounts(st.byLevel);
    const QString levels = StatsText::levelSummary(st, locale);
    m_levels->setAccessibleDescription(levels);
    m_levels->setToolTip(levels);

    // Levels without games give no row, so the row count varies: six numbers plus two levels
    // reached make eight rows.
    const auto rows = StatsText::numbers(st, locale) + StatsText::levels(st, locale);
    // The rows must exist before setItem() can fill them; a smaller count drops the surplus rows.
    m_numbers->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        auto *what = new QTableWidgetItem(rows[i].first);
        auto *value = new QTableWidgetItem(rows[i].second);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of the items and deletes those they replace.
        m_numbers->setItem(i, 0, what);
        m_numbers->setItem(i, 1, value);
    }
    // Tall enough for every row, so that nothing hides behind a scroll bar.
    int height = m_numbers->horizontalHeader()->sizeHint().height() + 2 * m_numbers->frameWidth();
    // A header of 24, a frame of 1 on both sides and eight rows of 20 give 186.
    for (int i = 0; i < m_numbers->rowCount(); ++i)
        height += m_numbers->rowHeight(i);
    m_numbers->setMinimumHeight(height);
}

} // namespace tessarin
