// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/playout.h"

#include "game/catalogue.h"
#include "game/nullview.h"

#include <algorithm>
#include <stdexcept>

namespace tessarin {

void first_start(Game &game)
{
    game.s.step = BoardGeometry{}.step;
    game.create_fig();
    game.s.fg1 = -1;
    game.s.fg2 = -1;
    game.checklevel();
}

std::uint64_t player_seed(std::uint64_t draws)
{
    // XOR with a fixed constant maps different draw seeds to different player seeds, and a
    // player's own engine never starts from the number that seeds the figures.
    return draws ^ 0x5DEECE66DULL;
}

GameResult play_game(Player &player, std::uint64_t seed, int maxActions,
                     const ActionObserver &observe)
{
    player.start_game(player_seed(seed));
    NullView view;
    SeededRandom random(seed);
    Game game(view, random);
    first_start(game);

    GameResult r;
    r.placementsToLevel.fill(-1);
    r.placementsToLevel[0] = 0;
    r.levels[0].reachedAfter = 0;
    PlacementTable table;
    while (r.actions < maxActions) {
        // Picked before the action, so a drop that lifts the score from level 2 to 3 still counts
        // its points at level 2. Levels above 12 share the last entry.
        LevelPlay &here = r.levels[static_cast<std::size_t>(std::clamp(game.s.level, 0, 12))];
        const bits::Mask board = bits::from_board(game.s.poligon);
        const std::vector<Placement> &places = table.of(game, game.s.fig);
        if (std::none_of(places.begin(), places.end(),
                         [board](const Placement &p) { return (p.cells & board) == 0; }))
            ++here.stuck;
        const Action a = player.choose(game);
        if (observe)
            observe(game, a);
        ++r.actions;
        if (a.refresh) {
            ++r.refreshes;
            ++here.refreshes;
            game.Image3Click();
            // The losing refresh is already counted in both tallies when the loop ends here.
            if (game.s.score < 0) {
                r.lost = true;
                break;
            }
        } else {
            // Previewed before check_fig changes the board, as the line count is taken from this
            // preview.
            const DropPreview drop = game.previewDrop(a.position.top, a.position.left);
            if (!drop.placement.fits)
                throw std::logic_error("a player chose a drop that the game refuses");
            const std::int32_t before = game.s.score;
            game.check_fig(a.position.top, a.position.left);
            ++r.placements;
            ++here.placements;
            here.points += game.s.score - before;
            r.lines += drop.lines.count();
            r.highestLevel = std::max(r.highestLevel, game.s.level);
            if (game.s.score > r.peak)
                r.peak = game.s.score;
            // One drop may pass several levels: going from 1 to 3 fills entries 2 and 3 alike.
            // After 10 placements and 2 refreshes they hold 10 placements and 12 actions. Entries
            // already set stay, so regaining a level changes nothing.
            for (int level = 1; level <= game.s.level && level <= 12; ++level)
                if (r.placementsToLevel[static_cast<std::size_t>(level)] < 0) {
                    r.placementsToLevel[static_cast<std::size_t>(level)] = r.placements;
                    r.levels[static_cast<std::size_t>(level)].reachedAfter = r.actions;
                }
        }
    }
    r.finalScore = game.s.score;
    return r;
}

std::uint64_t game_seed(std::uint64_t seed, std::uint64_t index)
{
    // splitmix64 of the pair
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (index + 1);
    // Each step is reversible modulo 2^64, so under one seed different indexes never share a game
    // seed.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace tessarin
