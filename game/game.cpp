// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game.h"

#include "game/catalogue.h"

namespace tessarin {

namespace {

// Score arithmetic wraps like the 32-bit integers it stands for: a score near
// the limits can only come from a hand-edited file, and must not be undefined.
std::int32_t wrapping_add(std::int32_t a, std::int32_t b)
{
    // Unsigned addition wraps modulo 2^32, where signed overflow would be undefined. For example,
    // -2147483648 plus -5 comes back as 2147483643.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

void copy_figure(const Figure &from, Figure &to)
{
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            to[a][b] = from[a][b];
}

} // namespace

std::int32_t bandOf(std::int64_t coordinate, std::int32_t step)
{
    return BoardGeometry::band(coordinate, step, BoardGeometry::rows);
}

Game::Game(GameView &view, Random &random) : m_view(view), m_random(random) {}

void Game::addListener(ResultListener *listener)
{
    // The pointer is kept without ownership or a duplicate check, so a listener added twice is
    // told twice until removeListener takes out both entries.
    m_listeners.push_back(listener);
}

void Game::removeListener(ResultListener *listener)
{
    std::erase(m_listeners, listener);
}

PlayResult Game::result() const
{
    // The score, record and level are taken from the state on each call, so they stay current even
    // when a rule changed them after its last tell().
    PlayResult r = m_result;
    r.score = s.score;
    r.record = s.maxscore;
    r.level = s.level;
    return r;
}

void Game::begin(PlayResult::Kind kind)
{
    // Starting from a fresh result keeps lines, points and flags of the previous rule from leaking
    // into this one. A rule must call this before it touches the score, record or level, or the
    // "before" values are wrong.
    m_result = PlayResult{};
    m_result.kind = kind;
    m_result.scoreBefore = s.score;
    m_result.recordBefore = s.maxscore;
    m_result.levelBefore = s.level;
}

void Game::tell()
{
    const PlayResult r = result();
    // The vector is walked directly, so a listener must not add or remove listeners from inside
    // heard().
    for (ResultListener *listener : m_listeners)
        listener->heard(r, s);
}

void Game::setUp(std::int32_t step)
{
    s.step = step;
    s.tik = false;
    // An all-zero fig2 is what create_fig takes as "no next figure".
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            s.fig2[a][b] = 0;
}

void Game::vmasfig()
{
    m_random.reseed();
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            s.mas[a][b] = 0;

    const std::int32_t range = draw_range(s.level);
    std::int32_t number = m_random.below(range) + 1;
    // Redraw until the number differs from the last two. The loop can end only if the range holds
    // some other number; 0 or -1 in fg1 and fg2 excludes nothing.
    while (number == s.fg1 || number == s.fg2)
        number = m_random.below(range) + 1;

    // The history moves along by one: with fg1 = 5 and fg2 = 9, drawing 12 leaves 9 and 12, so 5
    // may come up again next time.
    s.fg1 = s.fg2;
    s.fg2 = number;

    const std::string_view cells = catalogue()[static_cast<std::size_t>(number - 1)];
    // Row a, column b is character (a - 1) * 3 + (b - 1); row 2, column 3 is character 5.
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            if (cells[static_cast<std::size_t>((a - 1) * 3 + (b - 1))] == '1')
                s.mas[a][b] = 1;
}

void Game::create_fig()
{
    std::int32_t sum = 0;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            sum = wrapping_add(sum, s.fig2[a][b]);

    if (sum != 0) {
        // The preview must move into fig before the new draw is copied over fig2, or the figure
        // the player was shown would be lost.
        copy_figure(s.fig2, s.fig);
        vmasfig();
        copy_figure(s.mas, s.fig2);
    } else {
        // The first draw becomes the preview and the second the current figure; vmasfig's history
        // keeps their numbers different.
        vmasfig();
        copy_figure(s.mas, s.fig2);
        vmasfig();
        copy_figure(s.mas, s.fig);
    }

    // The margins are read from fig, so this has to follow the handover above.
    setMargins();

    m_result.backToTray = true;
    const Point tray = trayPosition();
    m_view.setFigureTop(tray.top);
    m_view.setFigureLeft(tray.left);

    m_view.malpredfig();
    m_view.draw_fig();
}

void Game::setMargins()
{
    const Figure &f = s.fig;
    // Cells of a hand-edited file may hold digits up to 9: add in 64 bits.
    const auto top = static_cast<std::int64_t>(f[1][1]) + f[1][2] + f[1][3];
    const auto bottom = static_cast<std::int64_t>(f[3][1]) + f[3][2] + f[3][3];
    const auto left = static_cast<std::int64_t>(f[1][1]) + f[2][1] + f[3][1];
    const auto right = static_cast<std::int64_t>(f[1][3]) + f[2][3] + f[3][3];
    // A figure with only its middle cell filled gets step for topline, lefline and rigline, and 0
    // for botline, whose test runs the other way round.
    s.topline = top > 0 ? 0 : s.step;
    s.botline = bottom > 0 ? s.step : 0;
    s.lefline = left > 0 ? 0 : s.step;
    s.rigline = right > 0 ? 0 : s.step;
}

Point Game::trayPosition() const
{
    return geometry().tray();
}

PlacementTest Game::testPlacement(std::int32_t top_fig, std::int32_t left_fig) const
{
    PlacementTest t;
    const BoardGeometry board = geometry();
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            if (s.fig[a][b] != 1)
                continue;
            const std::int32_t masx = board.rowAt(board.testPoint(a, top_fig));
            const std::int32_t masy = board.columnAt(board.testPoint(b, left_fig));
            // Band 0 means the test point lies on no board cell. It is tested first, so the board
            // is never read at index 0.
            if (masx == 0 || masy == 0 || s.poligon[masx][masy] == 1) {
                t.fits = false;
                // Cells found before the refusal stay in apos and bpos; a count of 0 is what marks
                // them as meaningless.
                t.colpos = 0;
                return t;
            }
            ++t.colpos;
            t.apos[static_cast<std::size_t>(t.colpos)] = masx;
            t.bpos[static_cast<std::size_t>(t.colpos)] = masy;
        }
    }
    return t;
}

void Game::check_fig(std::int32_t top_fig, std::int32_t left_fig)
{
    const PlacementTest t = testPlacement(top_fig, left_fig);
    if (!t.fits) {
        begin(PlayResult::Kind::Refused);
        // Set before tell(), so listeners hear of the return to the tray. The board, score and
        // figure stay as they were.
        m_result.backToTray = true;
        tell();
        const Point tray = trayPosition();
        m_view.setFigureTop(tray.top);
        m_view.setFigureLeft(tray.left);
        return;
    }
    placeCells(t, s.poligon);

    // fulline scores and empties the lines first, so the repaint shows the board without them.
    // create_fig comes last because it replaces the figure just placed.
    fulline();
    m_view.draw_poligon();
    create_fig();
}

FullLines fullLines(const Board &poligon)
{
    FullLines lines;
    constexpr int rows = BoardGeometry::rows;
    constexpr int columns = BoardGeometry::columns;
    for (int a = 1; a <= rows; ++a) {
        std::int64_t sum = 0;
        for (int b = 1; b <= columns; ++b)
            sum += poligon[a][b];
        // With cells of 0 and 1, the sum reaches the line's length only when every cell is
        // occupied.
        if (sum == columns)
            lines.gorizontal[static_cast<std::size_t>(++lines.count_gorizontal)] = a;
    }
    for (int b = 1; b <= columns; ++b) {
        std::int64_t sum = 0;
        for (int a = 1; a <= rows; ++a)
            sum += poligon[a][b];
        if (sum == rows)
            lines.vertikal[static_cast<std::size_t>(++lines.count_vertikal)] = b;
    }
    return lines;
}

std::int32_t pointsFor(int n)
{
    if (n == 0)
        return 1;
    if (n == 1)
        return 2;
    return 5 * n;
}

DropPreview Game::previewDrop(std::int32_t top_fig, std::int32_t left_fig) const
{
    DropPreview p;
    p.placement = testPlacement(top_fig, left_fig);
    if (!p.placement.fits)
        return p;
    // An array cannot be assigned whole, so the board is copied cell by cell, index 0 included,
    // and the trial placement leaves the real one alone.
    Board after;
    for (int a = 0; a <= BoardGeometry::rows; ++a)
        for (int b = 0; b <= BoardGeometry::columns; ++b)
            after[a][b] = s.poligon[a][b];
    placeCells(p.placement, after);
    p.lines = fullLines(after);
    p.points = pointsFor(p.lines.count());
    return p;
}

void Game::placeCells(const PlacementTest &t, Board &poligon)
{
    for (int i = 1; i <= t.colpos; ++i)
        poligon[t.apos[static_cast<std::size_t>(i)]][t.bpos[static_cast<std::size_t>(i)]] = 1;
}

void Game::fulline()
{
    // Rows and columns are both found before anything is emptied, so a crossing row and column
    // both count: two lines, 10 points.
    const FullLines lines = fullLines(s.poligon);
    const int n = lines.count();
    const std::int32_t points = pointsFor(n);
    const Cue cue = n == 0 ? Cue::Placement : n == 1 ? Cue::SingleLine : Cue::MultiLine;
    begin(PlayResult::Kind::Placed);
    m_result.lines = n;
    m_result.points = points;

    m_view.playCue(cue);
    s.score = wrapping_add(s.score, points);
    m_view.showScore(s.score);
    if (s.score > s.maxscore)
        s.maxscore = s.score;
    checklevel();
    // Listeners hear the new score, record and level while the full lines still stand on the
    // board; they are emptied below.
    tell();
    m_view.showRecord(s.maxscore);

    for (int i = 1; i <= lines.count_gorizontal; ++i)
        for (int b = 1; b <= BoardGeometry::columns; ++b)
            s.poligon[lines.gorizontal[static_cast<std::size_t>(i)]][b] = 0;
    for (int i = 1; i <= lines.count_vertikal; ++i)
        for (int a = 1; a <= BoardGeometry::rows; ++a)
            s.poligon[a][lines.vertikal[static_cast<std::size_t>(i)]] = 0;
}

void Game::checklevel()
{
    const std::int32_t l1 = s.level;
    s.level = level_for_score(s.score);
    m_view.showLevel(s.level);
    // One cue is played however many levels the score passes at once, and none when the level
    // stays the same.
    if (s.level > l1)
        m_view.playCue(Cue::LevelUp);
    else if (s.level < l1)
        m_view.playCue(Cue::LevelDown);
}

void Game::Image3Click()
{
    begin(PlayResult::Kind::Refreshed);
    s.score = wrapping_add(s.score, -5);
    tell();
    // A score of 5 drops to 0 and play goes on; 4 drops to -1 and loses. The negative score then
    // stays in the state but is not shown.
    if (s.score >= 0) {
        m_view.showScore(s.score);
        // The figure is drawn before checklevel runs, so the draw range is still that of the level
        // before the 5 points went.
        create_fig();
        m_view.playCue(Cue::Refresh);
        checklevel();
    } else {
        // Only the kind changes, so the loss carries the same "before" values as the refresh
        // already told.
        m_result.kind = PlayResult::Kind::Lost;
        tell();
        m_view.showLossPanel();
        m_view.playCue(Cue::Loss);
        m_view.setNewGameEnabled(true);
    }
}

void Game::resumeLoaded(bool nextSaved)
{
    begin(PlayResult::Kind::Loaded);
    setMargins();
    m_view.draw_poligon();
    if (nextSaved)
        m_view.draw_fig();
    else
        create_fig();
    m_view.malpredfig();
    m_view.showScore(s.score);
    m_view.showRecord(s.maxscore);
    m_view.restLossPanel();
    m_view.setNewGameEnabled(false);
    // Cleared after any create_fig above, so the next draw may repeat any figure.
    s.fg1 = -1;
    s.fg2 = -1;
    checklevel();
    tell();
}

void Game::newgame()
{
    begin(PlayResult::Kind::NewGame);
    m_view.restLossPanel();
    m_view.setNewGameEnabled(false);
    s.score = 0;
    s.level = 0;
    // Listeners are told before the board is emptied, so they still see the cells of the old game.
    tell();
    m_view.showLevel(s.level);
    m_view.showScore(s.score);
    for (int a = 1; a <= BoardGeometry::rows; ++a)
        for (int b = 1; b <= BoardGeometry::columns; ++b)
            s.poligon[a][b] = 0;
    m_view.draw_poligon();
    s.fg1 = -1;
    s.fg2 = -1;
    // The level is already 0 here, so the new preview comes from the level 0 range. A fig2 left
    // from before becomes the current figure.
    create_fig();
}

void Game::Image2MouseDown(std::int32_t x, std::int32_t y)
{
    s.xp = x;
    s.yp = y;
    s.tik = true;
}

Point Game::dragTarget(Point current, std::int32_t x, std::int32_t y) const
{
    Point next = current;
    const DragBounds bounds = geometry().dragBounds(s.topline, s.botline, s.lefline, s.rigline);
    // The image moves by the pointer's distance from the grab point: top 100, grabbed at 20,
    // pointer at 27 gives 107. The sum is made in 64 bits so that it cannot overflow before the
    // bounds are checked.
    const std::int64_t top = static_cast<std::int64_t>(current.top) + y - s.yp;
    if (bounds.acceptsTop(top))
        next.top = static_cast<std::int32_t>(top);
    const std::int64_t left = static_cast<std::int64_t>(current.left) + x - s.xp;
    if (bounds.acceptsLeft(left))
        next.left = static_cast<std::int32_t>(left);
    return next;
}

} // namespace tessarin
