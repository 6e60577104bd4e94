/*
 * Turns the text screen into a picture of palette indices, one per pixel, and works out where and
 * how large that picture is shown. A full render paints each cell and then the cursor, while an
 * update repaints only the old cursor's cell and the changed runs before drawing the cursor again.
 * Both rely on cells being painted before the cursor, which is XORed over them.
 */
#include "frontends/picture/picture.h"

#include <algorithm>

#include "frontends/picture/font.h"

namespace matka {

namespace {

bool on_screen(int row, int column) {
    return row >= 1 && row <= SCREEN_ROWS && column >= 1 && column <= SCREEN_COLUMNS;
}

}  // namespace

void draw_cell(Picture& picture, const ScreenGrid& screen, int row, int column) {
    const Cell& cell = screen.at(row, column);
    const Glyph& glyph = FONT_8X16[cell.byte];
    // Only the low four bits of the colour count; pixels the glyph leaves unset become index 0.
    auto color = static_cast<std::uint8_t>(cell.color & 0x0F);
    int left = (column - 1) * CELL_WIDTH;
    int top = (row - 1) * CELL_HEIGHT;
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        unsigned bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < CELL_WIDTH; ++x)
            picture.at(left + x, top + y) = (bits & (0x80u >> x)) ? color : std::uint8_t{0};
    }
}

void draw_cursor(Picture& picture, const CursorMark& cursor) {
    if (cursor.shape == CursorShape::hidden || !on_screen(cursor.row, cursor.column)) return;
    auto color = static_cast<std::uint8_t>(cursor.color & 0x0F);
    int left = (cursor.column - 1) * CELL_WIDTH;
    int top = (cursor.row - 1) * CELL_HEIGHT;
    int first_line = cursor.shape == CursorShape::lower_half ? CELL_HEIGHT / 2 : 0;
    // XOR turns background pixels into the cursor's colour and glyph pixels of that same colour
    // into 0. Drawing twice would erase the cursor, so its cell must be free of it beforehand.
    for (int y = first_line; y < CELL_HEIGHT; ++y)
        for (int x = 0; x < CELL_WIDTH; ++x) picture.at(left + x, top + y) ^= color;
}

Picture render_screen(const ScreenGrid& screen, const CursorMark& cursor) {
    Picture picture;
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) draw_cell(picture, screen, row, column);
    draw_cursor(picture, cursor);
    return picture;
}

void draw_changes(Picture& picture, const ScreenChanges& changes) {
    const CursorMark& before = changes.previous_cursor;
    // Repainting the old cursor's cell takes the cursor off it.
    if (on_screen(before.row, before.column)) draw_cell(picture, changes.grid, before.row, before.column);
    for (const CellRun& run : changes.runs)
        for (int column = run.first_column; column <= run.last_column; ++column)
            draw_cell(picture, changes.grid, run.row, column);
    draw_cursor(picture, changes.cursor);
}

PictureRect picture_rect(int output_width, int output_height) {
    int scale = std::min(output_width / PICTURE_WIDTH, output_height / PICTURE_HEIGHT);
    PictureRect rect;
    // Whole multiples keep pixels even: room for two pictures across and three down gives scale 2.
    // Smaller outputs get a fractional fit, limited by the tighter side, with cross-multiplication
    // comparing the proportions without rounding.
    if (scale >= 1) {
        rect.width = PICTURE_WIDTH * scale;
        rect.height = PICTURE_HEIGHT * scale;
    } else if (output_width * PICTURE_HEIGHT < output_height * PICTURE_WIDTH) {
        rect.width = output_width;
        rect.height = output_width * PICTURE_HEIGHT / PICTURE_WIDTH;
    } else {
        rect.height = output_height;
        rect.width = output_height * PICTURE_WIDTH / PICTURE_HEIGHT;
    }
    rect.x = (output_width - rect.width) / 2;
    rect.y = (output_height - rect.height) / 2;
    return rect;
}

int window_scale(int usable_width, int usable_height) {
    // The usable area still includes the window's own title bar and frame.
    constexpr int FRAME_ALLOWANCE = 40;
    int scale = std::min(usable_width / PICTURE_WIDTH, (usable_height - FRAME_ALLOWANCE) / PICTURE_HEIGHT);
    // Never below 1, even when the picture doesn't fit. A usable height of exactly three pictures
    // allows at most 2, since the allowance comes off first.
    return std::max(1, scale);
}

}  // namespace matka
