#include "console/changes.h"

#include <cstring>
#include <type_traits>

#include "console/waiting.h"

namespace matka {

// A row is compared as its bytes first: most draws change one cell of one
// row, and a byte comparison of the other 29 is far cheaper than going
// through their cells.
static_assert(std::has_unique_object_representations_v<Cell>, "a cell's bytes are its value");

void find_changed_runs(const ScreenGrid& before, const ScreenGrid& now, std::vector<CellRun>& runs) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        if (std::memcmp(before.row(row).data(), now.row(row).data(), before.row(row).size_bytes()) == 0) continue;
        int column = 1;
        while (column <= SCREEN_COLUMNS) {
            if (before.at(row, column) == now.at(row, column)) {
                ++column;
                continue;
            }
            int first = column;
            while (column <= SCREEN_COLUMNS && !(before.at(row, column) == now.at(row, column))) ++column;
            runs.push_back(CellRun{row, first, column - 1});
        }
    }
}

void draw_screen(Console& console, CursorShape shape) {
    if (console.finished) return;
    const ConsoleState& s = console.state;
    // The cursor of a full row stands on its last cell until the wrap happens.
    int column = s.cursor_column > SCREEN_COLUMNS ? SCREEN_COLUMNS : s.cursor_column;
    CursorMark cursor{s.cursor_row, column, shape, static_cast<std::uint8_t>(s.text_color)};
    DrawnScreen& drawn = console.drawn;
    drawn.runs.clear();
    find_changed_runs(drawn.grid, console.screen, drawn.runs);
    console.display.draw(ScreenChanges{console.screen, drawn.runs, cursor, drawn.cursor, drawn.everything_due});
    drawn.grid = console.screen;
    drawn.cursor = cursor;
    drawn.everything_due = false;
    wait_while_display_holds(console);
}

void redraw_screen(Console& console) {
    if (console.finished || !console.state.graphics_mode) return;
    DrawnScreen& drawn = console.drawn;
    drawn.runs.clear();
    console.display.draw(ScreenChanges{drawn.grid, drawn.runs, drawn.cursor, drawn.cursor, true, true});
}

void forget_drawn_screen(Console& console) {
    console.drawn.grid = ScreenGrid{};
    console.drawn.cursor = CursorMark{};
    console.drawn.everything_due = true;
}

}  // namespace matka
