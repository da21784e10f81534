// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/gamehistory.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace tessarin {

class LevelBars;
class ScoreChart;

// "Statistics": how the player is doing. One summary line on top (what the
// charts say, for a screen reader too), the chart of the last games' scores,
// games by peak level, and the numbers as a table. Built the first time it is
// opened; never modal.
class StatsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StatsDialog(QWidget *parent = nullptr);

    void setHistory(const GameHistory &history);

    QLabel *summary() const { return m_summary; }
    QTableWidget *numbers() const { return m_numbers; }
    ScoreChart *chart() const { return m_chart; }
    LevelBars *levels() const { return m_levels; }

private:
    QLabel *m_summary = nullptr;
    ScoreChart *m_chart = nullptr;
    LevelBars *m_levels = nullptr;
    QTableWidget *m_numbers = nullptr;
};

} // namespace tessarin
