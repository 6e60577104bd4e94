// The screen's picture, which the window and the page both draw, as a pure
// function of the screen: 640x480 palette indices, each cell 8x16 pixels
// with its glyph in the cell's colour and the rest colour 0, the line
// editor's cursor laid over it by exclusive-or.
// Nothing here touches SDL, so tests check the pixels without a display.
#pragma once

#include <cstdint>
#include <vector>

#include "console/platform.h"
#include "console/screen_grid.h"

namespace matka {

inline constexpr int CELL_WIDTH = 8;
inline constexpr int CELL_HEIGHT = 16;
inline constexpr int PICTURE_WIDTH = SCREEN_COLUMNS * CELL_WIDTH;   // 640
inline constexpr int PICTURE_HEIGHT = SCREEN_ROWS * CELL_HEIGHT;    // 480

struct Picture {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(PICTURE_WIDTH * PICTURE_HEIGHT, 0);

    // x 0-639 from the left, y 0-479 from the top.
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * PICTURE_WIDTH + x)]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * PICTURE_WIDTH + x)]; }
};

// Paints one cell (rows and columns from 1) as the screen holds it.
void draw_cell(Picture& picture, const ScreenGrid& screen, int row, int column);
// Inverts the cursor's pixels in its colour: the whole cell or its lower
// half. Drawing it twice removes it.
void draw_cursor(Picture& picture, const CursorMark& cursor);

// The whole picture of a screen and its cursor.
Picture render_screen(const ScreenGrid& screen, const CursorMark& cursor);

// Brings the picture of the last draw up to this one: the changed cells and
// the cursor's old and new cells repainted.
void draw_changes(Picture& picture, const ScreenChanges& changes);

// Where the picture goes in an output area: centred at the largest whole
// multiple of 640x480 that fits; in an area smaller than 640x480, shrunk to
// fit with its proportions kept.
struct PictureRect {
    int x = 0, y = 0, width = PICTURE_WIDTH, height = PICTURE_HEIGHT;
    friend constexpr bool operator==(const PictureRect&, const PictureRect&) = default;
};
PictureRect picture_rect(int output_width, int output_height);

// The whole multiple of 640x480 a new window opens at, for a desktop area
// of this size (room for the window's title bar is kept); at least 1.
int window_scale(int usable_width, int usable_height);

}  // namespace matka
