// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

namespace tessarin {

// Asks "Quit without saving?" after a save failed again, with the system's
// reason and the file's full path. "Keep playing" is the default and answers
// Return and Escape. true: the player chose "Quit without saving".
bool askQuitWithoutSaving(QWidget *parent, const QString &reason, const QString &path);

// The widest the path may be in the question, in pixels: a long path is
// shortened in its middle to fit.
constexpr int quitQuestionPathWidth = 420;
// The question's details (rich text): the reason, then the path on a line of
// its own, elided in its middle to quitQuestionPathWidth in `metrics`.
QString quitQuestionDetails(const QString &reason, const QString &path,
                            const QFontMetrics &metrics);

} // namespace tessarin
