// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gameview.h"

namespace tessarin {

// A view that shows nothing: for playing the rules headless (benchmarks,
// fuzzing, whole-game checks).
class NullView : public GameView
{
public:
    void showScore(std::int32_t) override {}
    void showRecord(std::int32_t) override {}
    void showLevel(std::int32_t) override {}
    void draw_poligon() override {}
    void draw_fig() override {}
    void malpredfig() override {}
    void playCue(Cue) override {}
    void setFigureTop(std::int32_t) override {}
    void setFigureLeft(std::int32_t) override {}
    void showLossPanel() override {}
    void restLossPanel() override {}
    void setNewGameEnabled(bool) override {}
};

} // namespace tessarin
