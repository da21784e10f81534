// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tessarin {

// A position in the window's client coordinates.
struct Point
{
    std::int32_t top = 0;
    std::int32_t left = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

// Where the board image lies in the window, as the window reports it.
struct BoardImage
{
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const BoardImage &, const BoardImage &) = default;
};

// The positions of the figure image that a drag accepts, each axis on its
// own; the bounds are wider than 32 bits can hold so that a move far off the
// board is compared without overflow.
struct DragBounds
{
    std::int64_t minTop = 0;
    std::int64_t maxTop = 0;
    std::int64_t minLeft = 0;
    std::int64_t maxLeft = 0;
    constexpr bool acceptsTop(std::int64_t top) const { return top >= minTop && top <= maxTop; }
    constexpr bool acceptsLeft(std::int64_t left) const
    {
        return left >= minLeft && left <= maxLeft;
    }
};

// The board and its place in the window, one value from which every pixel
// position of play is worked out: the cell step, the board image the window
// lays out from it, the bands a drop is tested against, the tray, the drag
// bounds, and the preview's fixed cell. A default value is the window's own
// layout; the game holds the one the window was actually laid out with.
struct BoardGeometry
{
    static constexpr std::int32_t rows = 10;
    static constexpr std::int32_t columns = 10;
    static constexpr std::int32_t figureCells = 3;  // a figure's square, cells a side
    static constexpr std::int32_t previewStep = 10; // the preview's cell, whatever step is
    static constexpr Point origin = {0, 8};         // the board image's Top and Left

    // The board image laid out from `step`: at the origin, 13·step + 53 wide
    // and 10·step + 13 high, the board in its top-left corner, the tray in the
    // strip to its right.
    static constexpr BoardImage laidOut(std::int32_t step)
    {
        return {origin.top, origin.left, 13 * step + 53, rows * step + 13};
    }

    std::int32_t step = 50; // a board cell, in pixels
    BoardImage image1 = laidOut(step);

    // Board rows and columns are tested in bands step wide at this pitch,
    // counted from the window's client origin.
    constexpr std::int64_t pitch() const { return std::int64_t(step) + 1; }

    // The band (1..count) a coordinate falls in, or 0: band k + 1 is the open
    // interval k·pitch .. k·pitch + step, its edges belong to no band.
    static constexpr std::int32_t band(std::int64_t coordinate, std::int32_t step,
                                       std::int32_t count)
    {
        for (std::int64_t k = 0; k < count; ++k)
            if (k * step + k < coordinate && coordinate < (k + 1) * step + k)
                return static_cast<std::int32_t>(k + 1);
        return 0;
    }
    constexpr std::int32_t rowAt(std::int64_t top) const { return band(top, step, rows); }
    constexpr std::int32_t columnAt(std::int64_t left) const { return band(left, step, columns); }

    // The point a drop tests for figure cell `cell` (1..3) along one axis of
    // the figure image at `at`: near the middle of the cell, 2 pixels further
    // on for each cell before it.
    constexpr std::int64_t testPoint(int cell, std::int64_t at) const
    {
        return std::int64_t(cell - 1) * step + at + step / 2 + 2 * (cell - 1);
    }

    // Board cell [row, column]'s top-left corner inside the board image; a
    // figure cell lies at the same offset inside the figure image.
    constexpr Point cellCorner(int row, int column) const
    {
        return {(row - 1) * step, (column - 1) * step};
    }
    constexpr std::int32_t boardWidth() const { return columns * step; }
    constexpr std::int32_t boardHeight() const { return rows * step; }
    constexpr std::int32_t figureSize() const { return figureCells * step; }

    // The rest position of the figure image: at the board image's Top, its
    // Left the image's right edge less the figure image and 3 pixels.
    constexpr Point tray() const
    {
        return {image1.top, image1.left + image1.width - figureSize() - 3};
    }

    // Where a drag may take the figure image with these margins (each 0 or
    // step): its Top from the board image's Top less topline to its Height
    // less 2·botline + 5, its Left from the image's Left less lefline to its
    // Width (not its right edge) less 2·rigline + 40.
    constexpr DragBounds dragBounds(std::int32_t topline, std::int32_t botline,
                                    std::int32_t lefline, std::int32_t rigline) const
    {
        return {std::int64_t(image1.top) - topline, std::int64_t(image1.height) - 2 * botline - 5,
                std::int64_t(image1.left) - lefline, std::int64_t(image1.width) - 2 * rigline - 40};
    }
};

} // namespace tessarin
