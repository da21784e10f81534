// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cuenames.h"

#include "game/gameview.h"

#include <QString>
#include <QStringList>

// Records every effect of the rules as one short line, in order:
// "score 5", "record 7", "level 1", "draw_poligon", "draw_fig", "malpredfig",
// "cue LevelUp", "top 0", "left 558", "loss", "rest", "button1 on", "button1 off".
class RecordingView : public tessarin::GameView
{
public:
    QStringList log;

    void showScore(std::int32_t v) override { log << QStringLiteral("score %1").arg(v); }
    void showRecord(std::int32_t v) override { log << QStringLiteral("record %1").arg(v); }
    void showLevel(std::int32_t v) override { log << QStringLiteral("level %1").arg(v); }
    void draw_poligon() override { log << QStringLiteral("draw_poligon"); }
    void draw_fig() override { log << QStringLiteral("draw_fig"); }
    void malpredfig() override { log << QStringLiteral("malpredfig"); }
    void playCue(tessarin::Cue cue) override { log << QStringLiteral("cue ") + cueName(cue); }
    void setFigureTop(std::int32_t v) override { log << QStringLiteral("top %1").arg(v); }
    void setFigureLeft(std::int32_t v) override { log << QStringLiteral("left %1").arg(v); }
    void showLossPanel() override { log << QStringLiteral("loss"); }
    void restLossPanel() override { log << QStringLiteral("rest"); }
    void setNewGameEnabled(bool on) override
    {
        log << (on ? QStringLiteral("button1 on") : QStringLiteral("button1 off"));
    }

    QStringList cues() const { return log.filter(QStringLiteral("cue ")); }
};
