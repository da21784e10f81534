// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/keyboardmove.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace tessarin {

namespace {

bool fitsInt32(std::int64_t v)
{
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

// The largest multiple of pitch that is at most v.
std::int64_t floorMultiple(std::int64_t v, std::int64_t pitch)
{
    const std::int64_t q = v / pitch;
    return (v % pitch != 0 && v < 0 ? q - 1 : q) * pitch;
}

// One axis of the drag, asked through dragTarget: whether the image at
// `current` may go to `to` on this axis.
class Axis
{
public:
    Axis(const Game &game, Point current, bool vertical)
        : m_game(game), m_current(current), m_vertical(vertical)
    {
    }

    std::int64_t position() const { return m_vertical ? m_current.top : m_current.left; }

    bool accepts(std::int64_t to) const
    {
        const std::int64_t grab = m_vertical ? m_game.s.yp : m_game.s.xp;
        const std::int64_t pointer = grab + to - position();
        if (!fitsInt32(to) || !fitsInt32(pointer))
            return false;
        const auto p = static_cast<std::int32_t>(pointer);
        const Point next = m_vertical ? m_game.dragTarget(m_current, m_game.s.xp, p)
                                      : m_game.dragTarget(m_current, p, m_game.s.yp);
        return (m_vertical ? next.top : next.left) == to;
    }

    // The low bound, when it lies in (below, above): the first accepted
    // position there. The bounds form one interval, so at most a pitch is read.
    std::optional<std::int64_t> lowBoundBetween(std::int64_t below, std::int64_t above) const
    {
        for (std::int64_t v = below + 1; v < above; ++v)
            if (accepts(v))
                return v;
        return std::nullopt;
    }

    bool onGrid(std::int64_t v, std::int64_t pitch) const
    {
        return v % pitch == 0 || !accepts(v - 1);
    }

    // The grid position nearest the image's own (the lower one on a tie), or
    // the position itself when no grid position is accepted on either side.
    std::int64_t snapped(std::int64_t pitch) const
    {
        const std::int64_t p = position();
        if (onGrid(p, pitch))
            return p;
        std::optional<std::int64_t> below;
        const std::int64_t multipleBelow = floorMultiple(p, pitch);
        if (accepts(multipleBelow))
            below = multipleBelow;
        else
            below = lowBoundBetween(multipleBelow, p);
        std::optional<std::int64_t> above;
        if (accepts(multipleBelow + pitch))
            above = multipleBelow + pitch;
        if (below && (!above || p - *below <= *above - p))
            return *below;
        return above ? *above : p;
    }

    // One step from the grid position `from`; `from` itself when refused.
    std::int64_t stepped(std::int64_t from, int direction, std::int64_t pitch) const
    {
        if (direction > 0) {
            const std::int64_t to = floorMultiple(from, pitch) + pitch;
            return accepts(to) ? to : from;
        }
        const std::int64_t to = floorMultiple(from - 1, pitch);
        if (accepts(to))
            return to;
        return lowBoundBetween(to, from).value_or(from);
    }

    std::int64_t target(int direction, std::int64_t pitch) const
    {
        const std::int64_t start = snapped(pitch);
        return direction == 0 ? start : stepped(start, direction, pitch);
    }

private:
    const Game &m_game;
    Point m_current;
    bool m_vertical;
};

} // namespace

Point keyboardTarget(const Game &game, Point current, int down, int right)
{
    const std::int64_t pitch = game.geometry().pitch();
    if (pitch <= 0)
        return current;
    const std::int64_t top = Axis(game, current, true).target(down, pitch);
    const std::int64_t left = Axis(game, current, false).target(right, pitch);
    // Both are accepted positions, so the one move reaches them.
    return game.dragTarget(current, static_cast<std::int32_t>(game.s.xp + (left - current.left)),
                           static_cast<std::int32_t>(game.s.yp + (top - current.top)));
}

} // namespace tessarin
