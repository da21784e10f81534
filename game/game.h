// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/boardgeometry.h"
#include "game/gameobserver.h"
#include "game/gamestate.h"
#include "game/gameview.h"
#include "game/playresult.h"
#include "game/random.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tessarin {

// What the drop test finds for one position of the figure image: whether the
// figure lands, and if so the board cells its filled cells take, in the order
// the figure is walked (row by row). A refused drop lists nothing.
struct PlacementTest
{
    bool fits = true;
    int colpos = 0;
    std::array<std::int32_t, 10> apos = {}; // board rows, [1..colpos]
    std::array<std::int32_t, 10> bpos = {}; // board columns, [1..colpos]
};

// The full rows and columns of a board, each in ascending order. Every full
// line is listed, however many (a board from a file may hold more than a
// placement can make).
struct FullLines
{
    int count_gorizontal = 0;
    int count_vertikal = 0;
    std::array<int, 11> gorizontal = {}; // [1..count_gorizontal]
    std::array<int, 11> vertikal = {};   // [1..count_vertikal]
    int count() const { return count_gorizontal + count_vertikal; }
};
FullLines fullLines(const Board &poligon);

// The points of a placement that completes n lines: 1, 2, or 5 a line.
std::int32_t pointsFor(int n);

// What a drop would do, worked out without doing it: the drop test's answer
// and, when the figure lands, the lines that would vanish and the points.
struct DropPreview
{
    PlacementTest placement;
    FullLines lines;
    std::int32_t points = 0;
};

// The band (board row or column) that a test-point coordinate falls in, or 0
// for none, with cells of `step` pixels (see BoardGeometry::band).
std::int32_t bandOf(std::int64_t coordinate, std::int32_t step);

// The rules of the game over one GameState. Every effect outside the state goes
// through the GameView, in the order the rule has it; draws come from Random.
// What each rule made of the request is its PlayResult, heard by the
// listeners as it forms and read whole once the rule is over (result()).
class Game
{
public:
    Game(GameView &view, Random &random);

    GameState s;
    BoardImage image1 = BoardGeometry{}.image1; // set by the window once it has laid itself out

    // The board as the rules see it now: the pitch step and the board image.
    BoardGeometry geometry() const { return {s.step, image1}; }

    // As the window is created: the pitch step, no drag in progress and no
    // next figure yet (the first create_fig then draws both).
    void setUp(std::int32_t step);
    // Where the window has laid the board image out.
    void setBoardImage(const BoardImage &image) { image1 = image; }

    // Draw one figure into mas, never either of the last two numbers drawn.
    void vmasfig();

    // Hand the next figure over (or, with fig2 empty, draw both), work out the
    // drag margins, send the figure image to the tray, repaint preview and figure.
    void create_fig();

    // The drag margins from fig: topline, lefline, rigline are step when their
    // border row or column is empty; botline is step when row 3 holds a cell.
    void setMargins();

    // The rest position of the figure image.
    Point trayPosition() const;

    // The drop test alone: what check_fig would decide for the figure image at
    // (top_fig, left_fig). check_fig runs exactly this and then acts on it.
    PlacementTest testPlacement(std::int32_t top_fig, std::int32_t left_fig) const;

    // What check_fig would do for the figure image at (top_fig, left_fig),
    // by the same test, leaving the state untouched.
    DropPreview previewDrop(std::int32_t top_fig, std::int32_t left_fig) const;

    // The figure image was released at (top_fig, left_fig): place fig on the
    // board and go on (lines, repaint, next figure), or send the image back.
    void check_fig(std::int32_t top_fig, std::int32_t left_fig);

    // Score a placement, play its cue, update record and level, empty full lines.
    void fulline();

    // Derive the level from the score, show it, cue a rise or a fall.
    void checklevel();

    // The refresh button: 5 points for the next figure, or the loss panel when
    // the score goes below zero.
    void Image3Click();

    // Empty board, score and level 0, the record kept; the previewed figure
    // becomes current.
    void newgame();

    // A game just loaded into s: work out the margins, paint the board, hand
    // a figure over when the file held no next figure (else paint the loaded
    // one where it is), paint the preview, show score and record, rest the
    // loss panel, forget the last two draws, and let the level follow.
    void resumeLoaded(bool nextSaved);

    // Press on the figure image at (x, y) in its own coordinates.
    void Image2MouseDown(std::int32_t x, std::int32_t y);
    // Where a move event at (x, y) puts the figure image now at `current`:
    // each axis accepted or left as it is on its own.
    Point dragTarget(Point current, std::int32_t x, std::int32_t y) const;

    GameView &view() { return m_view; }

    // Listeners hear every result as it forms (PlayResult), in the order they
    // were added; none by default. A listener must outlive the game or be
    // taken away first.
    void addListener(ResultListener *listener);
    void removeListener(ResultListener *listener);

    // The result of the last rule run (check_fig, Image3Click, newgame,
    // resumeLoaded), as far as it got, with the score, record and level the
    // state holds now.
    PlayResult result() const;

private:
    static void placeCells(const PlacementTest &t, Board &poligon);
    // A rule begins its result; tell() lets the listeners hear it.
    void begin(PlayResult::Kind kind);
    void tell();

    GameView &m_view;
    Random &m_random;
    std::vector<ResultListener *> m_listeners;
    PlayResult m_result;
};

} // namespace tessarin
