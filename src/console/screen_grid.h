// The 80x30 grid of character cells, as the console keeps it and front ends
// draw it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace matka {

inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_ROWS = 30;

struct Cell {
    std::uint8_t byte = ' ';  // code page 437
    std::uint8_t color = 0;   // 0-15; the background is always colour 0
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

struct ScreenGrid {
    std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS> cells{};

    // Rows and columns count from 1, as everywhere in the game.
    Cell& at(int row, int column) { return cells[static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + column - 1)]; }
    const Cell& at(int row, int column) const {
        return cells[static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + column - 1)];
    }
    // A whole row; the rows lie one after another, top to bottom.
    std::span<Cell, SCREEN_COLUMNS> row(int row) {
        return std::span<Cell, SCREEN_COLUMNS>(&at(row, 1), SCREEN_COLUMNS);
    }
    std::span<const Cell, SCREEN_COLUMNS> row(int row) const {
        return std::span<const Cell, SCREEN_COLUMNS>(&at(row, 1), SCREEN_COLUMNS);
    }
    friend bool operator==(const ScreenGrid&, const ScreenGrid&) = default;
};

enum class CursorShape : std::uint8_t {
    hidden,      // no cursor: the game is printing, or waiting for a single key
    full_cell,   // the line editor in overwrite mode
    lower_half,  // the line editor in insert mode
};

struct CursorMark {
    int row = 1;
    int column = 1;
    CursorShape shape = CursorShape::hidden;
    // The colour the cursor is drawn in (exclusive-or with the cell).
    std::uint8_t color = 15;
    friend constexpr bool operator==(const CursorMark&, const CursorMark&) = default;
};

struct Rgb {
    std::uint8_t red, green, blue;
};

// The sixteen colours that screen mode 12 loads, as 8-bit levels.
inline constexpr std::array<Rgb, 16> PALETTE = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

}  // namespace matka
