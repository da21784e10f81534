// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/players.h"

#include "game/catalogue.h"

#include <algorithm>
#include <limits>

namespace tessarin {

namespace {

// Stand-ins for the scratch game that builds placement tables: it only runs
// the drop test, which shows and draws nothing.
class NoRandom final : public Random
{
public:
    void reseed() override {}
    std::int32_t below(std::int32_t) override { return 0; }
};

// A catalogue figure as the cell offsets of its filled cells from the top left
// corner of the rows and columns it fills, in mask bits.
struct Shape
{
    int count = 0;
    std::array<int, 9> offsets = {};
};

const std::array<Shape, kCatalogueSize> &shapes()
{
    static const std::array<Shape, kCatalogueSize> table = [] {
        std::array<Shape, kCatalogueSize> out{};
        for (int n = 0; n < kCatalogueSize; ++n) {
            const std::string_view cells = catalogue()[static_cast<std::size_t>(n)];
            int top = 3, left = 3;
            for (int i = 0; i < 9; ++i)
                if (cells[static_cast<std::size_t>(i)] == '1') {
                    top = std::min(top, i / 3);
                    left = std::min(left, i % 3);
                }
            Shape &s = out[static_cast<std::size_t>(n)];
            for (int i = 0; i < 9; ++i)
                if (cells[static_cast<std::size_t>(i)] == '1')
                    s.offsets[static_cast<std::size_t>(s.count++)] =
                        (i / 3 - top) * bits::kRowPitch + (i % 3 - left);
        }
        return out;
    }();
    return table;
}

bool fits_somewhere(bits::Mask free, const Shape &shape)
{
    bits::Mask anchors = free;
    for (int i = 0; i < shape.count && anchors != 0; ++i)
        anchors &= free >> shape.offsets[static_cast<std::size_t>(i)];
    return anchors != 0;
}

Action refresh()
{
    Action a;
    a.refresh = true;
    return a;
}

Action place(const Placement &p, bits::Mask board)
{
    const bits::Settled settled = bits::settle(board | p.cells);
    Action a;
    a.position = p.position;
    a.after = settled.board;
    a.lines = settled.lines;
    a.points = points_for(settled.lines);
    return a;
}

} // namespace

unsigned figure_code(const Figure &figure)
{
    unsigned code = 0;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            if (figure[a][b] == 1)
                code |= 1u << ((a - 1) * 3 + (b - 1));
    return code;
}

const std::vector<Placement> &PlacementTable::of(const Game &game, const Figure &figure)
{
    if (game.s.step != m_step || game.image1.top != m_image.top ||
        game.image1.left != m_image.left || game.image1.width != m_image.width ||
        game.image1.height != m_image.height) {
        m_built.fill(false);
        m_step = game.s.step;
        m_image = game.image1;
    }
    const unsigned code = figure_code(figure);
    if (!m_built[code]) {
        build(game, figure, code);
        m_built[code] = true;
    }
    return m_table[code];
}

void PlacementTable::build(const Game &game, const Figure &figure, unsigned code)
{
    NullView view;
    NoRandom random;
    Game scratch(view, random);
    scratch.s.step = game.s.step;
    scratch.image1 = game.image1;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            scratch.s.fig[a][b] = figure[a][b];
    scratch.set_margins();

    std::vector<Placement> &out = m_table[code];
    out.clear();
    const std::int64_t pitch = static_cast<std::int64_t>(scratch.s.step) + 1;
    const std::int64_t lowTop = static_cast<std::int64_t>(scratch.image1.top) - scratch.s.topline;
    const std::int64_t lowLeft = static_cast<std::int64_t>(scratch.image1.left) - scratch.s.lefline;
    auto reachable = [&](std::int64_t top, std::int64_t left) {
        return top + scratch.s.topline >= scratch.image1.top &&
               top + 2 * static_cast<std::int64_t>(scratch.s.botline) + 5 <=
                   scratch.image1.height &&
               left + scratch.s.lefline >= scratch.image1.left &&
               left + 2 * static_cast<std::int64_t>(scratch.s.rigline) + 40 <=
                   scratch.image1.width &&
               top >= std::numeric_limits<std::int32_t>::min() &&
               left >= std::numeric_limits<std::int32_t>::min();
    };

    if (code == 0) {
        // Nothing to land: any drop over the board is accepted.
        const Point p{scratch.image1.top, scratch.image1.left};
        if (reachable(p.top, p.left) && scratch.test_placement(p.top, p.left).fits)
            out.push_back({p, 0});
        return;
    }

    int amin = 3, amax = 1, bmin = 3, bmax = 1;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            if (code & (1u << ((a - 1) * 3 + (b - 1)))) {
                amin = std::min(amin, a);
                amax = std::max(amax, a);
                bmin = std::min(bmin, b);
                bmax = std::max(bmax, b);
            }

    // R and C: the board row and column under figure cell [1, 1].
    for (int R = 2 - amin; R <= 11 - amax; ++R) {
        for (int C = 2 - bmin; C <= 11 - bmax; ++C) {
            std::int64_t top = (R - 1) * pitch;
            std::int64_t left = (C - 1) * pitch;
            if (top < lowTop)
                top = lowTop;
            if (left < lowLeft)
                left = lowLeft;
            if (!reachable(top, left))
                continue;
            const PlacementTest t = scratch.test_placement(static_cast<std::int32_t>(top),
                                                           static_cast<std::int32_t>(left));
            if (!t.fits)
                continue;
            bits::Mask expected = 0;
            int cells = 0;
            for (int a = 1; a <= 3; ++a)
                for (int b = 1; b <= 3; ++b)
                    if (code & (1u << ((a - 1) * 3 + (b - 1)))) {
                        expected |= bits::cell(R + a - 1, C + b - 1);
                        ++cells;
                    }
            bits::Mask landed = 0;
            for (int i = 1; i <= t.colpos; ++i)
                landed |= bits::cell(t.apos[static_cast<std::size_t>(i)],
                                     t.bpos[static_cast<std::size_t>(i)]);
            if (t.colpos != cells || landed != expected)
                continue;
            out.push_back(
                {{static_cast<std::int32_t>(top), static_cast<std::int32_t>(left)}, expected});
        }
    }
}

// --- the bot ---------------------------------------------------------------

double BotPlayer::board_value(bits::Mask board) const
{
    const bits::Mask free = bits::all() & ~board;
    const int freeCells = bits::count(free);
    const int pairs =
        bits::count(free & (free >> 1)) + bits::count(free & (free >> bits::kRowPitch));
    const int edges = 4 * freeCells - 2 * pairs;
    const bits::Mask neighbours =
        (free << 1) | (free >> 1) | (free << bits::kRowPitch) | (free >> bits::kRowPitch);
    const int isolated = bits::count(free & ~neighbours);
    const bits::Mask run3 = free & (free >> 1) & (free >> 2);
    const bits::Mask square3 = run3 & (run3 >> bits::kRowPitch) & (run3 >> (2 * bits::kRowPitch));
    double value = m_weights.freeCell * freeCells + m_weights.edge * edges +
                   m_weights.isolated * isolated + (square3 != 0 ? m_weights.square : 0.0);
    if (m_weights.lineFill != 0.0) {
        int fill = 0;
        for (int i = 1; i <= 10; ++i) {
            const int r = bits::count(board & bits::row(i));
            const int c = bits::count(board & bits::column(i));
            fill += r * r + c * c;
        }
        value += m_weights.lineFill * fill / 10.0;
    }
    return value;
}

double BotPlayer::fit_share(bits::Mask board, std::int32_t level)
{
    const bits::Mask free = bits::all() & ~board;
    const int range = draw_range(level);
    int fit = 0;
    for (int n = 0; n < range; ++n)
        if (fits_somewhere(free, shapes()[static_cast<std::size_t>(n)]))
            ++fit;
    return static_cast<double>(fit) / range;
}

Action BotPlayer::choose(const Game &game)
{
    const bits::Mask board = bits::from_board(game.s.poligon);
    const std::vector<Placement> &first = m_table.of(game, game.s.fig);
    const std::vector<Placement> &second = m_table.of(game, game.s.fig2);
    constexpr double none = -std::numeric_limits<double>::infinity();

    // The best placement of the next figure on `b`, by points and the board it
    // leaves; the board is returned for the slower terms.
    struct Leaf
    {
        double value;
        bits::Mask board;
        std::int32_t points;
    };
    auto bestSecond = [&](bits::Mask b) {
        Leaf best{none, b, 0};
        for (const Placement &p : second) {
            if (p.cells & b)
                continue;
            const bits::Settled s = bits::settle(b | p.cells);
            const std::int32_t points = points_for(s.lines);
            const double v = points + board_value(s.board);
            if (v > best.value)
                best = {v, s.board, points};
        }
        return best;
    };

    double bestValue = none;
    const Placement *bestPlacement = nullptr;
    for (const Placement &p : first) {
        if (p.cells & board)
            continue;
        const bits::Settled s = bits::settle(board | p.cells);
        const std::int32_t points = points_for(s.lines);
        Leaf leaf = bestSecond(s.board);
        double value;
        if (leaf.value == none)
            value = points + board_value(s.board) + m_weights.nextStuck +
                    m_weights.fitShare * fit_share(s.board, level_for_score(game.s.score + points));
        else
            value = points + leaf.value +
                    m_weights.fitShare *
                        fit_share(leaf.board, level_for_score(game.s.score + points + leaf.points));
        if (value > bestValue) {
            bestValue = value;
            bestPlacement = &p;
        }
    }
    if (bestPlacement == nullptr)
        return refresh();

    if (m_weights.refreshes && game.s.score >= 5) {
        // Give the figure up: the next one is placed on the board as it is,
        // and the figure after it is unknown.
        const Leaf leaf = bestSecond(board);
        if (leaf.value != none) {
            const double value =
                -5 + leaf.value +
                m_weights.fitShare *
                    fit_share(leaf.board, level_for_score(game.s.score - 5 + leaf.points));
            if (value > bestValue)
                return refresh();
        }
    }
    return place(*bestPlacement, board);
}

// --- greedy and random -----------------------------------------------------

Action GreedyPlayer::choose(const Game &game)
{
    const bits::Mask board = bits::from_board(game.s.poligon);
    const Placement *best = nullptr;
    int bestLines = -1;
    for (const Placement &p : m_table.of(game, game.s.fig)) {
        if (p.cells & board)
            continue;
        const int lines = bits::settle(board | p.cells).lines;
        if (lines > bestLines) {
            bestLines = lines;
            best = &p;
        }
    }
    return best != nullptr ? place(*best, board) : refresh();
}

Action RandomPlayer::choose(const Game &game)
{
    const bits::Mask board = bits::from_board(game.s.poligon);
    std::array<const Placement *, 128> open{};
    std::size_t count = 0;
    for (const Placement &p : m_table.of(game, game.s.fig))
        if ((p.cells & board) == 0 && count < open.size())
            open[count++] = &p;
    if (count == 0)
        return refresh();
    return place(*open[m_engine() % count], board);
}

std::string_view player_name(PlayerKind kind)
{
    switch (kind) {
    case PlayerKind::Bot:
        return "bot";
    case PlayerKind::Greedy:
        return "greedy";
    case PlayerKind::Random:
        return "random";
    }
    return "";
}

std::unique_ptr<Player> make_player(PlayerKind kind, std::uint64_t seed)
{
    switch (kind) {
    case PlayerKind::Bot:
        return std::make_unique<BotPlayer>();
    case PlayerKind::Greedy:
        return std::make_unique<GreedyPlayer>();
    case PlayerKind::Random:
        return std::make_unique<RandomPlayer>(seed);
    }
    return nullptr;
}

} // namespace tessarin
