// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/players.h"

#include "game/catalogue.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

// The search counts cells of board masks in its innermost loops. The
// processors the package is built for need not count them in one instruction;
// where they can, the loader picks a copy of the search built to use it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSARIN_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define TESSARIN_POPCNT_CLONES
#endif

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
    // The same cells row by row from the top: bit j for the cell j columns
    // right of the left edge.
    std::array<std::uint8_t, 3> rows = {};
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
                if (cells[static_cast<std::size_t>(i)] == '1') {
                    s.offsets[static_cast<std::size_t>(s.count++)] =
                        (i / 3 - top) * bits::kRowPitch + (i % 3 - left);
                    s.rows[static_cast<std::size_t>(i / 3 - top)] |=
                        static_cast<std::uint8_t>(1u << (i % 3 - left));
                }
        }
        return out;
    }();
    return table;
}

// For a board's free cells, each pattern p of three neighbouring cells in a
// row (bit j: j cells right) as the cells where it starts with all its cells
// free.
struct RowRuns
{
    std::array<bits::Mask, 8> runs;

    explicit RowRuns(bits::Mask free)
    {
        runs[0] = 0; // not used: a shape's top row is never empty
        runs[1] = free;
        runs[2] = free >> 1;
        runs[4] = free >> 2;
        runs[3] = runs[1] & runs[2];
        runs[5] = runs[1] & runs[4];
        runs[6] = runs[2] & runs[4];
        runs[7] = runs[3] & runs[4];
    }

    // Whether the shape fits somewhere: every cell of it free, and unless
    // `exact`, the cell at the top left corner of its rows and columns free as
    // well (which counts only for shapes that leave that cell empty). The
    // two bits between rows keep a shape from reaching over a board edge: a
    // column of its box is never empty.
    bool fits(bits::Mask free, const Shape &shape, bool exact) const
    {
        const bits::Mask all = ~bits::Mask{0};
        const bits::Mask corner = exact ? all : free;
        const bits::Mask second = shape.rows[1] != 0 ? runs[shape.rows[1]] >> bits::kRowPitch : all;
        const bits::Mask third =
            shape.rows[2] != 0 ? runs[shape.rows[2]] >> (2 * bits::kRowPitch) : all;
        return (corner & runs[shape.rows[0]] & second & third) != 0;
    }
};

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
    a.points = pointsFor(settled.lines);
    return a;
}

} // namespace

// Cell [2, 3] sets bit 5, so codes run from 0 to 511. Only cells equal to 1 count, the same test
// testPlacement applies to fig.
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
    // Cached lists hold only for one step and one board image, so a change in either marks all of
    // them as unbuilt. Occupied cells play no part in the key: the lists cover an empty board, and
    // callers filter them against the real one.
    if (game.s.step != m_step || game.image1.top != m_image.top ||
        game.image1.left != m_image.left || game.image1.width != m_image.width ||
        game.image1.height != m_image.height) {
        m_built.fill(false);
        m_step = game.s.step;
        m_image = game.image1;
    }
    const unsigned code = figure_code(figure);
    // Building a figure writes to its own list alone, so a caller can hold the lists of several
    // figures at once while the geometry stays the same. A call with another geometry may rewrite
    // them.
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
    scratch.setMargins();

    std::vector<Placement> &out = m_table[code];
    out.clear();
    const BoardGeometry geometry = scratch.geometry();
    const std::int64_t pitch = geometry.pitch();
    const DragBounds bounds = geometry.dragBounds(scratch.s.topline, scratch.s.botline,
                                                  scratch.s.lefline, scratch.s.rigline);
    auto reachable = [&](std::int64_t top, std::int64_t left) {
        return bounds.acceptsTop(top) && bounds.acceptsLeft(left) &&
               top >= std::numeric_limits<std::int32_t>::min() &&
               left >= std::numeric_limits<std::int32_t>::min();
    };

    if (code == 0) {
        // Nothing to land: any drop over the board is accepted.
        const Point p{scratch.image1.top, scratch.image1.left};
        if (reachable(p.top, p.left) && scratch.testPlacement(p.top, p.left).fits)
            out.push_back({p, 0, {}});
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
    for (int R = 2 - amin; R <= bits::kRows + 1 - amax; ++R) {
        for (int C = 2 - bmin; C <= bits::kColumns + 1 - bmax; ++C) {
            std::int64_t top = (R - 1) * pitch;
            std::int64_t left = (C - 1) * pitch;
            if (top < bounds.minTop)
                top = bounds.minTop;
            if (left < bounds.minLeft)
                left = bounds.minLeft;
            if (!reachable(top, left))
                continue;
            const PlacementTest t = scratch.testPlacement(static_cast<std::int32_t>(top),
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
            const bits::Span span{static_cast<std::uint8_t>(R + amin - 2),
                                  static_cast<std::uint8_t>(amax - amin + 1),
                                  static_cast<std::uint8_t>(C + bmin - 2),
                                  static_cast<std::uint8_t>(bmax - bmin + 1)};
            Placement placement{
                {static_cast<std::int32_t>(top), static_cast<std::int32_t>(left)}, expected, span};
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 3; ++i) {
                    const int r = span.row0 + k, c = span.column0 + i;
                    if (r < bits::kRows && c < bits::kColumns &&
                        (expected & bits::cell(r + 1, c + 1)) != 0) {
                        placement.rowCells |= std::uint64_t{1} << (16 * k + c);
                        placement.columnCells |= std::uint64_t{1} << (16 * i + r);
                        placement.local |= std::uint64_t{1} << (8 * (k + 2) + i + 2);
                        for (int a = std::max(r - 2, 0); a <= r; ++a)
                            for (int b = std::max(c - 2, 0); b <= c; ++b)
                                placement.squares |= bits::cell(a + 1, b + 1);
                    }
                }
            out.push_back(placement);
        }
    }
}

// --- the bots --------------------------------------------------------------

namespace {

// The catalogue's figures as figure grids, for the placement tables.
struct CatalogueFigure
{
    // Figure is a raw array, which cannot be copied by assignment; the struct lets std::array hold
    // and return it.
    Figure cells = {};
};

const std::array<CatalogueFigure, kCatalogueSize + 1> &catalogue_figures()
{
    static const std::array<CatalogueFigure, kCatalogueSize + 1> table = [] {
        std::array<CatalogueFigure, kCatalogueSize + 1> out{};
        for (int n = 1; n <= kCatalogueSize; ++n) {
            const std::string_view cells = catalogue()[static_cast<std::size_t>(n - 1)];
            for (int a = 1; a <= 3; ++a)
                for (int b = 1; b <= 3; ++b)
                    out[static_cast<std::size_t>(n)].cells[a][b] =
                        cells[static_cast<std::size_t>((a - 1) * 3 + (b - 1))] == '1' ? 1 : 0;
        }
        return out;
    }();
    return table;
}

// For each figure number, the lowest number with the same shape (the same
// cells up to a move within the grid): they land on the same board cells.
const std::array<int, kCatalogueSize + 1> &same_shape()
{
    static const std::array<int, kCatalogueSize + 1> table = [] {
        std::array<int, kCatalogueSize + 1> out{};
        for (int n = 1; n <= kCatalogueSize; ++n) {
            // A figure stands for itself unless an earlier one matches. m rises from 1 and stops
            // at the first match, so the whole group shares its lowest number.
            out[static_cast<std::size_t>(n)] = n;
            const Shape &s = shapes()[static_cast<std::size_t>(n - 1)];
            for (int m = 1; m < n; ++m) {
                const Shape &t = shapes()[static_cast<std::size_t>(m - 1)];
                if (s.count == t.count && s.offsets == t.offsets) {
                    out[static_cast<std::size_t>(n)] = m;
                    break;
                }
            }
        }
        return out;
    }();
    return table;
}

// Less than any finite value, so the first real one replaces it; it is also tested with == to tell
// that nothing was placed.
constexpr double kNone = -std::numeric_limits<double>::infinity();

// For each draw range, the shapes its numbers take (the lowest number of
// each, as same_shape gives it) and how many numbers take each.
struct ShapeCount
{
    int number = 0;
    int count = 0;
};
const std::array<std::vector<ShapeCount>, kCatalogueSize + 1> &shapes_in_range()
{
    static const std::array<std::vector<ShapeCount>, kCatalogueSize + 1> table = [] {
        std::array<std::vector<ShapeCount>, kCatalogueSize + 1> out{};
        for (int range = 1; range <= kCatalogueSize; ++range)
            for (int n = 1; n <= range; ++n) {
                const int first = same_shape()[static_cast<std::size_t>(n)];
                std::vector<ShapeCount> &list = out[static_cast<std::size_t>(range)];
                auto it = std::find_if(list.begin(), list.end(),
                                       [first](const ShapeCount &c) { return c.number == first; });
                if (it == list.end())
                    list.push_back({first, 1});
                else
                    ++it->count;
            }
        return out;
    }();
    return table;
}

// fit_share, each shape tested once however many numbers take it.
[[gnu::always_inline]] inline double fit_share_of_shapes(bits::Mask board, std::int32_t level,
                                                         std::int32_t exclude1,
                                                         std::int32_t exclude2, bool exact)
{
    const bits::Mask free = bits::all() & ~board;
    const RowRuns runs(free);
    const int range = draw_range(level);
    const std::array<int, kCatalogueSize + 1> &twins = same_shape();
    const std::array<Shape, kCatalogueSize> &all = shapes();
    const int shape1 =
        exclude1 >= 1 && exclude1 <= range ? twins[static_cast<std::size_t>(exclude1)] : 0;
    const int shape2 =
        exclude2 >= 1 && exclude2 <= range ? twins[static_cast<std::size_t>(exclude2)] : 0;
    int fit = 0, drawable = 0;
    for (const ShapeCount &c : shapes_in_range()[static_cast<std::size_t>(range)]) {
        const int count = c.count - (shape1 == c.number) - (shape2 == c.number);
        drawable += count;
        if (count > 0 && runs.fits(free, all[static_cast<std::size_t>(c.number - 1)], exact))
            fit += count;
    }
    return static_cast<double>(fit) / drawable;
}

} // namespace

namespace {

// The near-full lines (rows and columns whose 1 to 3 free cells lie within
// three neighbouring cells) and the pairs of them one figure could finish
// together (their free cells within one 3×3 square).
struct NearFull
{
    int lines = 0;
    int pairs = 0;
};

// The windows of three neighbouring cells in a row, and in a column.
constexpr unsigned kRowWindows = bits::kColumns - 2;
constexpr std::size_t kColumnWindows = bits::kRows - 2;
static_assert(kRowWindows <= 8, "a row's windows must fit the line table's bytes");

// For each pattern of free cells in a row (bit i: cell i + 1) of 1 to 3
// cells, the starts s (bit s: cells s + 1 to s + 3) of the windows of three
// neighbouring cells that hold them all; 0 for any other pattern.
constexpr unsigned kRowPatterns = 1u << bits::kColumns;
const std::array<std::uint8_t, kRowPatterns> &line_windows()
{
    static const std::array<std::uint8_t, kRowPatterns> table = [] {
        std::array<std::uint8_t, kRowPatterns> out{};
        for (unsigned p = 1; p < kRowPatterns; ++p) {
            if (std::popcount(p) > 3)
                continue;
            for (unsigned start = 0; start < kRowWindows; ++start)
                if ((p & ~(7u << start)) == 0)
                    out[p] = static_cast<std::uint8_t>(out[p] | (1u << start));
        }
        return out;
    }();
    return table;
}

// The free cells of each row of a board, bit c - 1 for column c.
template <std::size_t... R>
[[gnu::always_inline]] inline std::array<std::uint32_t, bits::kRows>
row_cells(bits::Mask free, std::index_sequence<R...>)
{
    return {static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(free >> (static_cast<int>(R) * bits::kRowPitch)) &
        (kRowPatterns - 1))...};
}

// Pairs of a row and a column are not counted: where one figure finishes
// both, the two rows or two columns next to them usually pair as well.
[[gnu::always_inline]] inline NearFull near_full(bits::Mask free)
{
    constexpr std::size_t rows = bits::kRows;
    const std::array<std::uint32_t, rows> x = row_cells(free, std::make_index_sequence<rows>());
    const std::array<std::uint8_t, kRowPatterns> &windows = line_windows();
    NearFull out;

    // Rows: two rows at most two apart pair when one window holds both.
    std::array<unsigned, rows> w{};
    for (std::size_t r = 0; r < rows; ++r) {
        w[r] = windows[x[r]];
        out.lines += w[r] != 0;
    }
    for (std::size_t r = 0; r + 1 < rows; ++r)
        out.pairs += (w[r] & w[r + 1]) != 0;
    for (std::size_t r = 0; r + 2 < rows; ++r)
        out.pairs += (w[r] & w[r + 2]) != 0;

    // Columns, all at once: the columns with 1 to 3 free cells, and for each
    // window of rows t + 1 to t + 3 those whose free cells all lie in it.
    std::uint32_t ones = 0, twos = 0, fours = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        const std::uint32_t carry = ones & x[r];
        ones ^= x[r];
        fours |= twos & carry;
        twos ^= carry;
    }
    const std::uint32_t few = (ones | twos) & ~fours;
    if (few == 0)
        return out;
    // below[t]: free in a row from t + 4 on (none after the last window).
    std::array<std::uint32_t, kColumnWindows> below{};
    for (std::size_t t = kColumnWindows - 1; t-- > 0;)
        below[t] = below[t + 1] | x[t + 3];
    std::uint32_t above = 0; // free in a row before t + 1
    std::uint32_t near = 0, next1 = 0, next2 = 0;
    for (std::size_t t = 0; t < kColumnWindows; ++t) {
        const std::uint32_t in = few & ~(above | below[t]);
        above |= x[t];
        near |= in;
        next1 |= in & (in >> 1);
        next2 |= in & (in >> 2);
    }
    out.lines += std::popcount(near);
    out.pairs += std::popcount(next1) + std::popcount(next2);
    return out;
}

} // namespace

namespace {

// The counts behind the terms of a board's free cells but the line terms.
struct CellCounts
{
    int pairs;    // free cells side by side, across and down
    int isolated; // free cells with no free neighbour
    int deadEnds; // free cells with exactly one (when the weights count them)
    bool square;
};

[[gnu::always_inline]] inline CellCounts cell_counts(const BotWeights &weights, bits::Mask free)
{
    const bits::Mask left = free << 1, right = free >> 1, up = free << bits::kRowPitch,
                     down = free >> bits::kRowPitch;
    CellCounts out{};
    out.pairs = bits::count(free & right) + bits::count(free & down);
    out.isolated = bits::count(free & ~(left | right | up | down));
    const bits::Mask run3 = free & right & (free >> 2);
    out.square = (run3 & (run3 >> bits::kRowPitch) & (run3 >> (2 * bits::kRowPitch))) != 0;
    if (weights.deadEnd != 0.0) {
        // Exactly one free neighbour: an odd count, and neither left and
        // right nor up and down both free.
        const bits::Mask one = (left ^ right ^ up ^ down) & ~((left & right) | (up & down));
        out.deadEnds = bits::count(free & one);
    }
    return out;
}

// The terms of a board's free cells but the line terms.
[[gnu::always_inline]] inline double cell_terms(const BotWeights &weights, int freeCells,
                                                const CellCounts &n)
{
    const int edges = 4 * freeCells - 2 * n.pairs;
    double value = weights.freeCell * freeCells + weights.edge * edges +
                   weights.isolated * n.isolated + (n.square ? weights.square : 0.0);
    if (weights.deadEnd != 0.0)
        value += weights.deadEnd * n.deadEnds;
    return value;
}

// board_terms, inlined into the search.
[[gnu::always_inline]] inline double terms_of(const BotWeights &weights, bits::Mask board)
{
    const bits::Mask free = bits::all() & ~board;
    double value = cell_terms(weights, bits::count(free), cell_counts(weights, free));
    if (weights.lineFill != 0.0) {
        int fill = 0;
        for (const bits::Mask row : bits::kRowMasks) {
            const int r = bits::count(board & row);
            fill += r * r;
        }
        for (const bits::Mask column : bits::kColumnMasks) {
            const int c = bits::count(board & column);
            fill += c * c;
        }
        value += weights.lineFill * fill / static_cast<double>(bits::kColumns);
    }
    if (weights.nearFull != 0.0 || weights.together != 0.0) {
        const NearFull lines = near_full(free);
        value += weights.nearFull * lines.lines + weights.together * lines.pairs;
    }
    return value;
}

// What a placement that empties `lines` lines brings: its points.
// pointsFor of every count of lines a board can empty at once, at hand for
// the search's innermost loop.
const std::array<double, bits::kRows + bits::kColumns + 1> kPoints = [] {
    std::array<double, bits::kRows + bits::kColumns + 1> out{};
    for (std::size_t n = 0; n < out.size(); ++n)
        out[n] = pointsFor(static_cast<int>(n));
    return out;
}();

[[gnu::always_inline]] inline double gain(int lines)
{
    return kPoints[static_cast<std::size_t>(lines)];
}

// The top bit of each byte of `x` that is not 0.
[[gnu::always_inline]] inline std::uint64_t nonzero_flags(std::uint64_t x)
{
    constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7full;
    return (((x & low7) + low7) | x) & ~low7;
}

// How many bytes of `x` are not 0.
[[gnu::always_inline]] inline int nonzero_bytes(std::uint64_t x)
{
    return std::popcount(nonzero_flags(x));
}

// The near-full windows of eight neighbouring lines, byte j for line
// L - 2 + j: the lines and pairs that involve lines L to L + 2 (those a
// placement at L can change).
[[gnu::always_inline]] inline NearFull window_counts(std::uint64_t w)
{
    return {nonzero_bytes(w & 0x000000ffffff0000ull),
            nonzero_bytes(w & (w >> 8) & 0x000000ffffffff00ull) +
                nonzero_bytes(w & (w >> 16) & 0x000000ffffffffffull)};
}

// cell_counts of the cells of a window of 7 rows and 7 columns around a
// placement (as Placement::local), but the square; the lone cells and dead
// ends only of the 5 rows and 5 columns in its middle, those whose
// neighbours all lie in the window. Where a placement's cells take free
// cells of the window, the counts of the board change by as much as these.
[[gnu::always_inline]] inline CellCounts local_counts(const BotWeights &weights, std::uint64_t free)
{
    constexpr std::uint64_t middle = 0x00003e3e3e3e3e00ull;
    const std::uint64_t left = free << 1, right = free >> 1, up = free << 8, down = free >> 8;
    CellCounts out{};
    out.pairs = std::popcount(free & right) + std::popcount(free & down);
    out.isolated = std::popcount(free & ~(left | right | up | down) & middle);
    if (weights.deadEnd != 0.0) {
        const std::uint64_t one = (left ^ right ^ up ^ down) & ~((left & right) | (up & down));
        out.deadEnds = std::popcount(free & one & middle);
    }
    return out;
}

static_assert(bits::kRows == bits::kColumns, "rows and columns share the line table");

// A settled board made ready to score the boards that placements on it
// leave without a line emptied: its near-full lines, and for each row and
// column its free cells and windows, so that a placement's terms need only
// the lines its cells lie in.
struct Prepared
{
    bits::Mask board;
    bits::Mask free;
    int freeCells;
    NearFull near;
    // The free cells of each row (bit c - 1 for column c) and of each
    // column (bit r - 1 for row r); the three after the last are never full.
    std::array<std::uint16_t, bits::kRows + 3> rowFree, columnFree;
    // The same for lines L to L + 2 in bits 16·k to 16·k + 15 as
    // Placement::rowCells has them (and bits 48 on never 0).
    std::array<std::uint64_t, bits::kRows> rowTriples, columnTriples;
    // For a placement whose rows (or columns) start at line L: window_counts
    // of the board's own windows from line L - 2.
    std::array<std::uint64_t, bits::kRows> rowWindows, columnWindows;
    std::array<NearFull, bits::kRows> rowNear{}, columnNear{};

    [[gnu::always_inline]] void prepare(bits::Mask settled)
    {
        board = settled;
        free = bits::all() & ~settled;
        freeCells = bits::count(free);
        near = {};
        constexpr std::uint16_t never = 1u << bits::kColumns;
        rowFree.fill(never);
        columnFree.fill(never);
        for (int r = 0; r < bits::kRows; ++r) {
            const auto x = static_cast<std::uint16_t>(
                static_cast<std::uint64_t>(free >> (r * bits::kRowPitch)) & (kRowPatterns - 1));
            rowFree[static_cast<std::size_t>(r)] = x;
        }
        for (int c = 0; c < bits::kColumns; ++c) {
            std::uint16_t y = 0;
            for (int r = 0; r < bits::kRows; ++r)
                y = static_cast<std::uint16_t>(
                    y | (((rowFree[static_cast<std::size_t>(r)] >> c) & 1u) << r));
            columnFree[static_cast<std::size_t>(c)] = y;
        }
        const std::array<std::uint8_t, kRowPatterns> &windows = line_windows();
        auto lines = [&](const std::array<std::uint16_t, bits::kRows + 3> &cells,
                         std::array<std::uint64_t, bits::kRows> &words,
                         std::array<NearFull, bits::kRows> &own) __attribute__((always_inline))
        {
            std::array<std::uint8_t, bits::kRows + 8> w{}; // line l at l + 2
            for (std::size_t l = 0; l < bits::kRows; ++l)
                w[l + 2] = windows[cells[l]];
            for (std::size_t l = 0; l < bits::kRows; ++l) {
                std::uint64_t word = 0;
                for (std::size_t j = 0; j < 8; ++j)
                    word |= static_cast<std::uint64_t>(w[l + j]) << (8 * j);
                words[l] = word;
                own[l] = window_counts(word);
                near.lines += w[l + 2] != 0;
                near.pairs += ((w[l + 2] & w[l + 3]) != 0) + ((w[l + 2] & w[l + 4]) != 0);
            }
        };
        lines(rowFree, rowWindows, rowNear);
        lines(columnFree, columnWindows, columnNear);
        for (std::size_t l = 0; l < bits::kRows; ++l) {
            rowTriples[l] = std::uint64_t{rowFree[l]} | std::uint64_t{rowFree[l + 1]} << 16 |
                            std::uint64_t{rowFree[l + 2]} << 32 | std::uint64_t{never} << 48;
            columnTriples[l] = std::uint64_t{columnFree[l]} |
                               std::uint64_t{columnFree[l + 1]} << 16 |
                               std::uint64_t{columnFree[l + 2]} << 32 | std::uint64_t{never} << 48;
        }
    }

    // For score<true>: the counts of the free cells, and the free cells
    // around each place a placement's rows and columns can start.
    bits::Mask squares; // the top left cells of the free 3×3 squares
    CellCounts counts;
    std::array<std::uint64_t, bits::kRows * bits::kColumns> around;
    std::array<CellCounts, bits::kRows * bits::kColumns> aroundCells;

    [[gnu::always_inline]] void prepare_cells(const BotWeights &weights)
    {
        counts = cell_counts(weights, free);
        const bits::Mask run3 = free & (free >> 1) & (free >> 2);
        squares = run3 & (run3 >> bits::kRowPitch) & (run3 >> (2 * bits::kRowPitch));
        std::array<unsigned, bits::kRows + 6> rows{}; // row r at r + 2, two over and four under
        for (std::size_t r = 0; r < bits::kRows; ++r)
            rows[r + 2] = rowFree[r] << 2u;
        for (std::size_t r0 = 0; r0 < bits::kRows; ++r0)
            for (std::size_t c0 = 0; c0 < bits::kColumns; ++c0) {
                std::uint64_t w = 0;
                for (std::size_t i = 0; i < 7; ++i)
                    w |= static_cast<std::uint64_t>((rows[r0 + i] >> c0) & 0x7fu) << (8 * i);
                around[r0 * bits::kColumns + c0] = w;
                aroundCells[r0 * bits::kColumns + c0] = local_counts(weights, w);
            }
    }
};

// A board a placement leaves: its value (points and terms), the board with
// full lines emptied, and how many.
struct Scored
{
    double value;
    bits::Mask board;
    int lines;
};

// The value of placing `p` on a prepared board: exactly gain + terms_of of
// the board it leaves. Where no line fills (the most) and the weights leave
// out line filling, only the near-full lines the cells lie in are counted
// again.
template <bool Local>
[[gnu::always_inline]] inline Scored score(const BotWeights &weights, const Prepared &b,
                                           const Placement &p)
{
    const bits::Mask occupied = b.board | p.cells;
    const std::size_t r0 = p.span.row0, c0 = p.span.column0;
    // The free cells left in the rows and columns the cells lie in; a line
    // fills where one of them has none (a 16-bit part of 0).
    const std::uint64_t x = b.rowTriples[r0] & ~p.rowCells;
    const std::uint64_t y = b.columnTriples[c0] & ~p.columnCells;
    constexpr std::uint64_t ones = 0x0001000100010001ull, tops = 0x8000800080008000ull;
    if (((((x - ones) & ~x) | ((y - ones) & ~y)) & tops) != 0 || weights.lineFill != 0.0) {
        const bits::Settled s = bits::settle_span(occupied, p.span);
        return {gain(s.lines) + terms_of(weights, s.board), s.board, s.lines};
    }
    const int freeCells = b.freeCells - bits::count(p.cells);
    double value;
    if constexpr (Local) {
        const std::size_t at = r0 * bits::kColumns + c0;
        const CellCounts was = b.aroundCells[at];
        const CellCounts now = local_counts(weights, b.around[at] & ~p.local);
        CellCounts n{};
        n.pairs = b.counts.pairs - was.pairs + now.pairs;
        n.isolated = b.counts.isolated - was.isolated + now.isolated;
        n.deadEnds = b.counts.deadEnds - was.deadEnds + now.deadEnds;
        n.square = (b.squares & ~p.squares) != 0;
        value = cell_terms(weights, freeCells, n);
    } else {
        value = cell_terms(weights, freeCells, cell_counts(weights, b.free & ~p.cells));
    }
    if (weights.nearFull != 0.0 || weights.together != 0.0) {
        const std::array<std::uint8_t, kRowPatterns> &windows = line_windows();
        constexpr unsigned mask = kRowPatterns - 1;
        constexpr std::uint64_t kept = ~0x000000ffffff0000ull;
        const std::uint64_t rows = (b.rowWindows[r0] & kept) |
                                   (std::uint64_t{windows[x & mask]} << 16) |
                                   (std::uint64_t{windows[(x >> 16) & mask]} << 24) |
                                   (std::uint64_t{windows[(x >> 32) & mask]} << 32);
        const std::uint64_t columns = (b.columnWindows[c0] & kept) |
                                      (std::uint64_t{windows[y & mask]} << 16) |
                                      (std::uint64_t{windows[(y >> 16) & mask]} << 24) |
                                      (std::uint64_t{windows[(y >> 32) & mask]} << 32);
        // window_counts of both, the rows' bytes and the columns' side by
        // side in one word where they fit.
        constexpr std::uint64_t three = 0x000000ffffff0000ull, five = 0x000000ffffffffffull;
        const std::uint64_t near = (rows & three) | ((columns & three) << 24);
        const std::uint64_t next = (((rows & (rows >> 8)) >> 8) & 0xffffffffull) |
                                   (((columns & (columns >> 8)) << 24) & 0xffffffff00000000ull);
        const int lines =
            b.near.lines - b.rowNear[r0].lines - b.columnNear[c0].lines + nonzero_bytes(near);
        const int pairs = b.near.pairs - b.rowNear[r0].pairs - b.columnNear[c0].pairs +
                          nonzero_bytes(next) +
                          std::popcount(nonzero_flags(rows & (rows >> 16) & five) |
                                        nonzero_flags(columns & (columns >> 16) & five) >> 1);
        value += weights.nearFull * lines + weights.together * pairs;
    }
    return {gain(0) + value, occupied, 0};
}

} // namespace

TESSARIN_POPCNT_CLONES double board_terms(const BotWeights &weights, bits::Mask board)
{
    return terms_of(weights, board);
}

TESSARIN_POPCNT_CLONES std::vector<double>
placement_values(const BotWeights &weights, bits::Mask settled,
                 const std::vector<Placement> &placements)
{
    Prepared prep;
    prep.prepare(settled);
    prep.prepare_cells(weights);
    std::vector<double> out;
    out.reserve(placements.size());
    for (const Placement &p : placements)
        out.push_back((p.cells & settled) != 0 ? kNone : score<true>(weights, prep, p).value);
    return out;
}

TESSARIN_POPCNT_CLONES double fit_share(bits::Mask board, std::int32_t level, std::int32_t exclude1,
                                        std::int32_t exclude2, bool exact)
{
    return fit_share_of_shapes(board, level, exclude1, exclude2, exact);
}

LevelWeights tuned_weights()
{
    // The mean of a short cross-entropy run at breadth 6,5 from the weights
    // chosen before (DIFFICULTY.md, "A faster search, a wider one").
    LevelWeights w;
    w.highFrom = 9;
    w.low.freeCell = 0.05994;
    w.low.edge = -0.425;
    w.low.isolated = -3.722;
    w.low.square = 3.785;
    w.low.fitShare = 24.25;
    w.low.nextStuck = -34.3;
    w.low.nearFull = 0.1487;
    w.low.together = 0.4221;
    w.low.refreshBias = -3.964;
    w.low.leafFit = 9.835;
    w.low.deadEnd = -0.548;
    w.high.freeCell = 0.1721;
    w.high.edge = -0.5194;
    w.high.isolated = -3.045;
    w.high.square = 3.276;
    w.high.fitShare = 10.85;
    w.high.nextStuck = -14.54;
    w.high.nearFull = 0.07532;
    w.high.together = 0.6673;
    w.high.refreshBias = -0.1771;
    w.high.leafFit = 9.749;
    w.high.deadEnd = -1.109;
    // The search's structure (DIFFICULTY.md, "Refreshes inside the search"):
    // a figure that fits nowhere is refreshed, and from level 9 on a refresh
    // at the next figure is weighed beside its placements.
    w.low.stuckRefresh = true;
    w.high.stuckRefresh = true;
    w.high.nextRefresh = true;
    return w;
}

BotPlayer::BotPlayer() : BotPlayer(tuned_weights()) {}

BotPlayer::BotPlayer(const BotWeights &weights, BotBreadth breadth)
    : BotPlayer(LevelWeights{weights, weights}, breadth)
{
}

BotPlayer::BotPlayer(const LevelWeights &weights, BotBreadth breadth)
    : m_weights(weights), m_breadth(breadth)
{
    if (breadth.first < 1 || breadth.first > kMaxCandidates || breadth.next < 1 ||
        breadth.next > kMaxCandidates)
        throw std::invalid_argument("the bot weighs 1 to " + std::to_string(kMaxCandidates) +
                                    " placements a figure");
}

TESSARIN_POPCNT_CLONES double
BotPlayer::third_figure_mean(const Game &game, const BotWeights &weights, const bits::Mask *boards,
                             const double *gains, int count, std::int32_t level)
{
    std::array<double, kMaxCandidates + 1> terms{};
    std::array<Prepared, kMaxCandidates + 1> prepared;
    for (int i = 0; i < count; ++i) {
        terms[static_cast<std::size_t>(i)] = terms_of(weights, boards[i]);
        prepared[static_cast<std::size_t>(i)].prepare(boards[i]);
        prepared[static_cast<std::size_t>(i)].prepare_cells(weights);
    }
    std::array<double, kCatalogueSize + 1> byShape;
    byShape.fill(std::numeric_limits<double>::quiet_NaN());

    const int range = draw_range(level);
    const std::array<int, kCatalogueSize + 1> &twins = same_shape();
    double sum = 0;
    int drawable = 0;
    for (int n = 1; n <= range; ++n) {
        if (n == game.s.fg1 || n == game.s.fg2)
            continue;
        ++drawable;
        double &best = byShape[static_cast<std::size_t>(twins[static_cast<std::size_t>(n)])];
        if (best == best) { // worked out for its twin already
            sum += best;
            continue;
        }
        best = kNone;
        bits::Mask bestBoard = 0;
        const std::vector<Placement> &third =
            m_table.of(game, catalogue_figures()[static_cast<std::size_t>(n)].cells);
        for (int i = 0; i < count; ++i) {
            const bits::Mask b = boards[i];
            const Prepared &prep = prepared[static_cast<std::size_t>(i)];
            double local = kNone;
            bits::Mask leaf = b;
            for (const Placement &p : third) {
                if (p.cells & b)
                    continue;
                const Scored s = score<true>(weights, prep, p);
                if (s.value > local) {
                    local = s.value;
                    leaf = s.board;
                }
            }
            if (local == kNone)
                local = terms[static_cast<std::size_t>(i)] +
                        (weights.stuckRefresh ? -5 + weights.refreshBias : weights.nextStuck);
            if (gains[i] + local > best) {
                best = gains[i] + local;
                bestBoard = leaf;
            }
        }
        // The figure after the third: the share of those the draw can give
        // then that fit on the board the best line leaves.
        if (weights.leafFit != 0.0)
            best += weights.leafFit *
                    fit_share_of_shapes(bestBoard, level, game.s.fg2, n, weights.exactFit);
        sum += best;
    }
    return sum / drawable;
}

TESSARIN_POPCNT_CLONES Action BotPlayer::decide(const Game &game)
{
    const BotWeights &weights = m_weights.at(game.s.level);
    const bits::Mask board = bits::from_board(game.s.poligon);
    const std::vector<Placement> &first = m_table.of(game, game.s.fig);
    const std::vector<Placement> &second = m_table.of(game, game.s.fig2);

    // The best few placements of the next figure on a board, by their points
    // and the terms of the board they leave, best first.
    struct Next
    {
        // One more than the breadth: room for a refresh at the next figure.
        std::array<bits::Mask, kMaxCandidates + 1> boards{};
        std::array<double, kMaxCandidates + 1> gains{};
        std::array<double, kMaxCandidates + 1> values{};
        int count = 0;
    };
    // Boards the search reaches are settled; the board of the state is too,
    // unless it was made by other means than play.
    const bool rootSettled = bits::settle(board).lines == 0;
    auto bestNext = [&](bits::Mask b, bool settled) __attribute__((always_inline))
    {
        Next out;
        Prepared prep;
        if (settled)
            prep.prepare(b);
        for (const Placement &p : second) {
            if (p.cells & b)
                continue;
            Scored s;
            if (settled) {
                s = score<false>(weights, prep, p);
            } else {
                const bits::Settled u = bits::settle(b | p.cells);
                s = {gain(u.lines) + terms_of(weights, u.board), u.board, u.lines};
            }
            const double g = gain(s.lines);
            const double v = s.value;
            const int keep = m_breadth.next;
            if (out.count == keep && v <= out.values[static_cast<std::size_t>(keep - 1)])
                continue;
            int i = std::min(out.count, keep - 1);
            for (; i > 0 && out.values[static_cast<std::size_t>(i - 1)] < v; --i) {
                out.values[static_cast<std::size_t>(i)] =
                    out.values[static_cast<std::size_t>(i - 1)];
                out.boards[static_cast<std::size_t>(i)] =
                    out.boards[static_cast<std::size_t>(i - 1)];
                out.gains[static_cast<std::size_t>(i)] = out.gains[static_cast<std::size_t>(i - 1)];
            }
            out.values[static_cast<std::size_t>(i)] = v;
            out.boards[static_cast<std::size_t>(i)] = s.board;
            out.gains[static_cast<std::size_t>(i)] = g;
            out.count = std::min(out.count + 1, keep);
        }
        return out;
    };

    // Two figures ahead, as the two-figure bot sees it: the first placements
    // worth weighing further.
    struct Candidate
    {
        const Placement *placement = nullptr;
        double value = kNone;
        bits::Mask board = 0;
        std::int32_t points = 0;
        double gain = 0;
        Next next;
    };
    std::array<Candidate, kMaxCandidates> candidates;
    int candidateCount = 0;
    for (const Placement &p : first) {
        if (p.cells & board)
            continue;
        Candidate c;
        c.placement = &p;
        const bits::Settled s = bits::settle(board | p.cells);
        c.board = s.board;
        c.points = pointsFor(s.lines);
        c.gain = gain(s.lines);
        c.next = bestNext(s.board, true);
        const std::int32_t level = level_for_score(game.s.score + c.points);
        const bits::Mask after = c.next.count > 0 ? c.next.boards[0] : s.board;
        c.value =
            c.gain +
            (c.next.count > 0 ? c.next.values[0] : terms_of(weights, s.board) + weights.nextStuck) +
            weights.fitShare * fit_share(after, level, game.s.fg1, game.s.fg2, weights.exactFit);
        const int keep = m_breadth.first;
        if (candidateCount == keep &&
            c.value <= candidates[static_cast<std::size_t>(keep - 1)].value)
            continue;
        int i = std::min(candidateCount, keep - 1);
        for (; i > 0 && candidates[static_cast<std::size_t>(i - 1)].value < c.value; --i)
            candidates[static_cast<std::size_t>(i)] = candidates[static_cast<std::size_t>(i - 1)];
        candidates[static_cast<std::size_t>(i)] = c;
        candidateCount = std::min(candidateCount + 1, keep);
    }
    if (candidateCount == 0)
        return refresh();
    if (m_breadth.firstMargin > 0)
        for (int k = 1; k < candidateCount; ++k)
            if (candidates[static_cast<std::size_t>(k)].value <
                candidates[0].value - m_breadth.firstMargin) {
                candidateCount = k;
                break;
            }

    // Three figures ahead, averaged over the third.
    double bestValue = kNone;
    const Candidate *best = nullptr;
    for (int k = 0; k < candidateCount; ++k) {
        Candidate &c = candidates[static_cast<std::size_t>(k)];
        if (m_breadth.nextMargin > 0)
            for (int i = 1; i < c.next.count; ++i)
                if (c.next.values[static_cast<std::size_t>(i)] <
                    c.next.values[0] - m_breadth.nextMargin) {
                    c.next.count = i;
                    break;
                }
        if (weights.nextRefresh || (weights.stuckRefresh && c.next.count == 0)) {
            // Give the next figure up: the third goes on the board as it is.
            c.next.boards[static_cast<std::size_t>(c.next.count)] = c.board;
            c.next.gains[static_cast<std::size_t>(c.next.count)] = -5 + weights.refreshBias;
            ++c.next.count;
        }
        double value;
        if (c.next.count == 0)
            value = c.gain + terms_of(weights, c.board) + weights.nextStuck;
        else
            value =
                c.gain + third_figure_mean(game, weights, c.next.boards.data(), c.next.gains.data(),
                                           c.next.count, level_for_score(game.s.score + c.points));
        if (value > bestValue) {
            bestValue = value;
            best = &c;
        }
    }

    if (weights.refreshes && game.s.score >= 5) {
        // Give the figure up: the next one is placed on the board as it is,
        // and the figure drawn now (at the level before the 5 points go) is
        // the third.
        const Next next = bestNext(board, rootSettled);
        if (next.count > 0) {
            const double value = -5 + weights.refreshBias +
                                 third_figure_mean(game, weights, next.boards.data(),
                                                   next.gains.data(), next.count, game.s.level);
            if (value > bestValue)
                return refresh();
        }
    }
    return place(*best->placement, board);
}

Action BotPlayer::choose(const Game &game)
{
    return decide(game);
}

TESSARIN_POPCNT_CLONES Action TwoFigureBot::decide(const Game &game)
{
    const bits::Mask board = bits::from_board(game.s.poligon);
    const std::vector<Placement> &first = m_table.of(game, game.s.fig);
    const std::vector<Placement> &second = m_table.of(game, game.s.fig2);
    const std::int32_t fg1 = game.s.fg1, fg2 = game.s.fg2;

    // The best placement of the next figure on `b`, by points and the board it
    // leaves; the board is returned for the slower terms.
    struct Leaf
    {
        double value;
        bits::Mask board;
        std::int32_t points;
    };
    auto bestSecond = [&](bits::Mask b) {
        Leaf best{kNone, b, 0};
        for (const Placement &p : second) {
            if (p.cells & b)
                continue;
            const bits::Settled s = bits::settle(b | p.cells);
            const std::int32_t points = pointsFor(s.lines);
            const double v = points + terms_of(m_weights, s.board);
            if (v > best.value)
                best = {v, s.board, points};
        }
        return best;
    };

    double bestValue = kNone;
    const Placement *bestPlacement = nullptr;
    for (const Placement &p : first) {
        if (p.cells & board)
            continue;
        const bits::Settled s = bits::settle(board | p.cells);
        const std::int32_t points = pointsFor(s.lines);
        Leaf leaf = bestSecond(s.board);
        double value;
        if (leaf.value == kNone)
            value = points + terms_of(m_weights, s.board) + m_weights.nextStuck +
                    m_weights.fitShare *
                        fit_share(s.board, level_for_score(game.s.score + points), fg1, fg2);
        else
            value = points + leaf.value +
                    m_weights.fitShare *
                        fit_share(leaf.board, level_for_score(game.s.score + points + leaf.points),
                                  fg1, fg2);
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
        if (leaf.value != kNone) {
            const double value =
                -5 + leaf.value +
                m_weights.fitShare * fit_share(leaf.board,
                                               level_for_score(game.s.score - 5 + leaf.points), fg1,
                                               fg2);
            if (value > bestValue)
                return refresh();
        }
    }
    return place(*bestPlacement, board);
}

Action TwoFigureBot::choose(const Game &game)
{
    return decide(game);
}

// --- greedy and random -----------------------------------------------------

Action GreedyPlayer::choose(const Game &game)
{
    const bits::Mask board = bits::from_board(game.s.poligon);
    const Placement *best = nullptr;
    // Starting at -1 lets a placement that completes no line be taken. Ties keep the first in
    // table order, which is the topmost row and then the leftmost column.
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
    // A figure has at most 10 by 10 positions in its table, a number reached only by a single
    // cell, so 128 slots hold every open one.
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
    case PlayerKind::TwoFigureBot:
        return "bot2";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new kind is not handled.
    return "";
}

std::optional<PlayerKind> player_kind(std::string_view name)
{
    for (const PlayerKind kind :
         {PlayerKind::Bot, PlayerKind::Greedy, PlayerKind::Random, PlayerKind::TwoFigureBot})
        if (name == player_name(kind))
            return kind;
    return std::nullopt;
}

// Only the random player is given seed; for the other kinds it has no effect. A kind outside the
// enumerators yields a null pointer.
std::unique_ptr<Player> make_player(PlayerKind kind, std::uint64_t seed)
{
    switch (kind) {
    case PlayerKind::Bot:
        return std::make_unique<BotPlayer>();
    case PlayerKind::Greedy:
        return std::make_unique<GreedyPlayer>();
    case PlayerKind::Random:
        return std::make_unique<RandomPlayer>(seed);
    case PlayerKind::TwoFigureBot:
        return std::make_unique<TwoFigureBot>();
    }
    return nullptr;
}

} // namespace tessarin
