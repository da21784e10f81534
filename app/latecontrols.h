// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

namespace tessarin {

struct FormControls;

// What the first frame leaves out, and when it comes. The name box and the
// help text are made (FormControls::makeLateControls, then named for a
// screen reader, and the panels' labels put in the Tab order) a moment after the saved game is
// loaded, or sooner where a panel needs them; each panel's fonts are given as it is first shown
// (the loss panel's as it is first painted where it rests, on the window).
class LateControls : public QObject
{
public:
    explicit LateControls(FormControls &ui) : m_ui(ui) {}

    // Once the panels are made: watches them for their first show and paint.
    void controlsMade();
    // The saved game is on its way to the first frame: the late controls
    // follow it after a moment.
    void gameLoaded();
    // Makes the late controls now, if they are not yet.
    void complete();
    // Runs `part` once, with the late controls (the touch input).
    void alsoMake(std::function<void()> part) { m_also = std::move(part); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Well after the first frame is out.
    static constexpr int delayMs = 500;

    FormControls &m_ui;
    std::function<void()> m_also;
};

} // namespace tessarin
