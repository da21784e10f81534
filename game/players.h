// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/bitboard.h"
#include "game/game.h"
#include "game/nullview.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace tessarin {

// One move of a player: drop the figure image at `position` (a drop the game
// accepts), or press the refresh button.
struct Action
{
    bool refresh = false;
    Point position;       // where the figure image is released
    bits::Mask after = 0; // the board the drop leaves, full lines emptied
    int lines = 0;        // rows and columns the drop empties
    std::int32_t points = 0;
};

// A place the figure can go: where the figure image is released, and the board
// cells its filled cells then take.
struct Placement
{
    Point position;
    bits::Mask cells = 0;
    bits::Span span; // the rows and columns of the cells
    // The cells again, for the bots' scoring: bits 16·k to 16·k + 15 hold
    // those in board row span.row0 + 1 + k (bit c - 1 for column c), and
    // those in board column span.column0 + 1 + k (bit r - 1 for row r), for
    // k = 0 to 2; 0 past the span.
    std::uint64_t rowCells = 0;
    std::uint64_t columnCells = 0;
    // The cells in a window of 7 rows and 7 columns, bit 8·i + j for board
    // row span.row0 - 1 + i and column span.column0 - 1 + j, and the top left
    // cells of the 3×3 squares they overlap.
    std::uint64_t local = 0;
    bits::Mask squares = 0;
};

// Every placement of a figure on an empty board, one for each way its filled
// cells can lie on board cells. The image position is the one the arrow keys
// reach for it: figure row 1 over board row R at Top (R - 1)·(step + 1),
// figure column 1 over board column C at Left (C - 1)·(step + 1), each raised
// to the drag's low bound where it lies below it (Left 8 for most figures).
// Each position is kept only when the game's own drop test, run on an empty
// board, lands exactly those cells, and when a drag can reach it. On any
// other board the placement fits exactly when none of its cells is occupied,
// which is what the drop test finds there.
//
// Tables are built on first use for each figure grid and kept; a change of
// step or board image position starts them again.
class PlacementTable
{
public:
    const std::vector<Placement> &of(const Game &game, const Figure &figure);

private:
    void build(const Game &game, const Figure &figure, unsigned code);

    std::array<std::vector<Placement>, 512> m_table;
    std::array<bool, 512> m_built = {};
    std::int32_t m_step = -1;
    BoardImage m_image;
};

// The nine cells of a figure that the drop test counts (those holding exactly
// 1) as a number 0..511: bit (a - 1)·3 + (b - 1) for cell [a, b].
unsigned figure_code(const Figure &figure);

// A player chooses the next action for the state of a game. It reads the
// state and nothing else; the caller carries the action out.
class Player
{
public:
    virtual ~Player() = default;
    virtual Action choose(const Game &game) = 0;
    // A new game begins; `seed` is its own (players that draw use it).
    virtual void start_game(std::uint64_t seed) { (void)seed; }
};

// How the bots score a board. The value of a line of placements is their
// points plus these terms for the board the last of them leaves (points count
// 1 each):
struct BotWeights
{
    double freeCell = 0.0;    // each free cell
    double edge = -0.5;       // each edge between a free cell and an occupied cell or the border
    double isolated = -4.0;   // each free cell whose four neighbours are all taken
    double square = 4.0;      // a free 3×3 square somewhere (the largest figure fits)
    double fitShare = 12.0;   // share of the figures the next draw can give that fit somewhere
    double nextStuck = -30.0; // the next figure fits nowhere after this placement
    double lineFill = 0.0;    // sum over rows and columns of (occupied cells)² / a row's cells
    // Each row or column that one figure could finish: 1 to 3 free cells, all
    // within three neighbouring cells of the line.
    double nearFull = 0.0;
    // Each two such lines whose free cells all lie within one 3×3 square, so
    // that one figure could finish both at once (10 points or more, where
    // two lines one after the other bring 4).
    double together = 0.0;
    double deadEnd = 0.0; // each free cell with exactly one free neighbour
    // Share of the figures the draw can give after the third that fit on the
    // board the best line over the third leaves (the bot only).
    double leafFit = 0.0;
    double refreshBias = 0.0; // added to the value of a refresh
    bool refreshes = true;    // weigh a refresh against the best placement
    // The bot only. The fit shares count a figure wherever its filled cells
    // are free, as the drop test does (off: the top left cell of the rows and
    // columns it fills must be free as well, as bot2 counts them).
    bool exactFit = false;
    // The bot only. Where the next or the third figure fits nowhere, the line
    // goes on as the game then does, with a refresh: −5 plus the refresh's
    // bias and, for the next figure, the third placed on the board as it is
    // (off: the constant nextStuck).
    bool stuckRefresh = false;
    // The bot only. A refresh at the next figure is weighed like one more
    // placement of it: the third then goes on the board the first placement
    // leaves, for −5 plus the refresh's bias.
    bool nextRefresh = false;
};

// The bot's weights by level: `low` below level `highFrom`, `high` from it on
// (the draws of the top levels bring the large figures, and refreshes gather
// there). A decision takes the weights of the level the score has when it is
// made.
struct LevelWeights
{
    BotWeights low;
    BotWeights high;
    int highFrom = 9;

    const BotWeights &at(std::int32_t level) const { return level >= highFrom ? high : low; }
};

// The weights the bot plays with: tuned by tessarin-tune (see DIFFICULTY.md,
// "The bots' weights").
LevelWeights tuned_weights();

// The scoring terms of BotWeights for one board, without the points.
double board_terms(const BotWeights &weights, bits::Mask board);

// The value the bot's search gives each placement on a board that holds no
// full line: the points of the lines it empties plus board_terms of the
// board it leaves (-infinity where it does not fit). The search works it out
// from the lines and cells around each placement, not the whole board; this
// is the same code, open to be checked against board_terms.
std::vector<double> placement_values(const BotWeights &weights, bits::Mask settled,
                                     const std::vector<Placement> &placements);

// Share (0..1) of the figures that the next draw can give that fit somewhere
// on the board: the numbers 1 to the draw range at `level`, less `exclude1`
// and `exclude2` (the draw never repeats the two numbers drawn before it; a
// number outside the range excludes nothing).
// With `exact` a figure fits wherever its filled cells are free, as the drop
// test finds; without it the top left cell of the rows and columns it fills
// must be free as well (the fit share bot2 was tuned with).
double fit_share(bits::Mask board, std::int32_t level, std::int32_t exclude1, std::int32_t exclude2,
                 bool exact = false);

// How many first placements, and next placements for each, the three-figure
// bot weighs over the third figure (each 1 to BotPlayer::kMaxCandidates).
// With a margin above 0, a candidate after the first is weighed only when
// its value two figures ahead (for the next placements, the value the
// placement brings) is within the margin of the best one's: the search spends
// its time where the choice is close.
struct BotBreadth
{
    int first = 6;
    int next = 4;
    double firstMargin = 0.0; // 0: every one of the `first` best
    double nextMargin = 0.0;  // 0: every one of the `next` best
};

// Looks three figures ahead: the current one, the next one, and the one after
// that, which is not yet drawn. For that third figure it takes the average
// over every number the draw can give (the draw range of the level the first
// placement reaches, less the two numbers the draw excludes), each as likely
// as the draw makes it, of the best that the next and the third figure can do
// together once it is known. To keep a decision within a millisecond or two it
// weighs only the first placements that look best two figures ahead, and for
// each only the best placements of the next figure. Refreshes when the
// current figure fits nowhere, or when giving it up for 5 points leaves a
// better game by the same measure. Inside the look-ahead, where the weights
// ask for it, a figure that fits nowhere is refreshed as the game would, and
// a refresh at the next figure is weighed beside its placements. Boards are
// scored by the weights of the level the decision is made at (the tuned ones
// unless others are given).
class BotPlayer final : public Player
{
public:
    static constexpr int kMaxCandidates = 8;

    // The tuned weights (tuned_weights()).
    BotPlayer();
    // The same weights at every level.
    explicit BotPlayer(const BotWeights &weights, BotBreadth breadth = {});
    // A breadth outside 1 to kMaxCandidates throws std::invalid_argument.
    explicit BotPlayer(const LevelWeights &weights, BotBreadth breadth = {});
    Action choose(const Game &game) override;

private:
    Action decide(const Game &game);
    // The mean over the third figure's numbers of the best the next figure
    // (any of `boards`, with the value its placement brought) and the third
    // can do.
    double third_figure_mean(const Game &game, const BotWeights &weights, const bits::Mask *boards,
                             const double *gains, int count, std::int32_t level);

    LevelWeights m_weights;
    BotBreadth m_breadth;
    PlacementTable m_table;
};

// Looks two figures ahead: every placement of the current figure, and for each
// the best placement of the next one (the figure after that is unknown, but the
// share of the figures that the draw can give and that fit counts). Refreshes
// when the current figure fits nowhere, or when giving it up for 5 points
// leaves a better game than placing it. The bot before the three-figure one,
// kept to compare against.
class TwoFigureBot final : public Player
{
public:
    explicit TwoFigureBot(BotWeights weights = {}) : m_weights(weights) {}
    Action choose(const Game &game) override;

private:
    Action decide(const Game &game);
    BotWeights m_weights;
    PlacementTable m_table;
};

// Looks at the current figure only and takes the placement that brings the
// most points now; among equals the first (topmost, then leftmost). Refreshes
// only when the figure fits nowhere.
class GreedyPlayer final : public Player
{
public:
    Action choose(const Game &game) override;

private:
    PlacementTable m_table;
};

// Takes any placement that fits, each equally likely; refreshes only when the
// figure fits nowhere.
class RandomPlayer final : public Player
{
public:
    explicit RandomPlayer(std::uint64_t seed) : m_engine(seed) {}
    Action choose(const Game &game) override;
    void start_game(std::uint64_t seed) override { m_engine.seed(seed); }

private:
    PlacementTable m_table;
    std::mt19937_64 m_engine;
};

enum class PlayerKind
{
    Bot,
    Greedy,
    Random,
    TwoFigureBot
};

std::string_view player_name(PlayerKind kind);
// The player of a name player_name gives; nullopt for any other text.
std::optional<PlayerKind> player_kind(std::string_view name);
// A player for one game; `seed` drives the random player's choices.
std::unique_ptr<Player> make_player(PlayerKind kind, std::uint64_t seed);

} // namespace tessarin
