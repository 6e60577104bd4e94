#include "console/changes.h"

namespace matka {

void find_changed_runs(const ScreenGrid& before, const ScreenGrid& now, std::vector<CellRun>& runs) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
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
    console.display.draw(ScreenChanges{console.screen, drawn.runs, cursor, drawn.cursor});
    drawn.grid = console.screen;
    drawn.cursor = cursor;
}

void forget_drawn_screen(Console& console) {
    console.drawn.grid = ScreenGrid{};
    console.drawn.cursor = CursorMark{};
}

}  // namespace matka
