/*
 * Keeps the character grid, the cursor and the scroll region in step, and tells the account of
 * each change as it is made. Printing goes through the fit rule, then put_raw, which writes cells
 * and calls line_end when a row is full; line_end in turn scrolls when it must. Arguments out of
 * range end in illegal_function_call, which reports, waits for a key and ends the program. Once
 * the console is finished, the operations here that print, move the cursor or clear do nothing.
 */
#include "console/screen.h"

#include <algorithm>

#include "console/changes.h"
#include "console/number_format.h"
#include "console/waiting.h"

namespace matka {

namespace {

void blank_row(Console& console, int row) {
    std::span<Cell, SCREEN_COLUMNS> cells = console.screen.row(row);
    std::fill(cells.begin(), cells.end(), Cell{});
}

void scroll_up(Console& console) {
    ConsoleState& s = console.state;
    // The rows lie one after another: rows top+1 to bottom move up as one block.
    ScreenGrid& grid = console.screen;
    // The two ranges overlap, which a front-to-back copy allows because the target lies before the
    // source. A region of a single row has nothing to move and is only blanked.
    if (s.scroll_top < s.scroll_bottom)
        std::copy(grid.row(s.scroll_top + 1).data(), grid.row(s.scroll_bottom).data() + SCREEN_COLUMNS,
                  grid.row(s.scroll_top).data());
    // Blanked after the copy, since the old bottom row must first have moved up.
    blank_row(console, s.scroll_bottom);
    ++s.rows_scrolled;
    tell(console, {.kind = AccountKind::scroll, .row = s.scroll_top, .last_row = s.scroll_bottom, .count = 1});
}

// An item that does not fit into the rest of the row starts on the next one,
// unless the cursor already stands at the start of a row.
void fit(Console& console, std::size_t length) {
    // Column 75 leaves 6 columns, so 6 bytes stay and 7 go to the next row. With a wrap pending
    // (column 81) nothing is left, and even one byte moves on, while an empty item stays.
    int columns_left = SCREEN_COLUMNS + 1 - console.state.cursor_column;
    if (length > static_cast<std::size_t>(columns_left) && console.state.cursor_column != 1) line_end(console);
}

}  // namespace

ShownRow shown_row(const ScreenGrid& grid, int row) {
    ShownRow shown;
    std::span<const Cell, SCREEN_COLUMNS> cells = grid.row(row);
    std::transform(cells.begin(), cells.end(), shown.begin(), [](const Cell& cell) {
        return cell.color == 0 || cell.byte == 0 ? ' ' : static_cast<char>(cell.byte);
    });
    return shown;
}

void put_character(Console& console, std::uint8_t byte) {
    char c = static_cast<char>(byte);
    put_raw(console, std::string_view(&c, 1));
}

bool line_end_scrolls(const ConsoleState& state, int row) {
    // Row 30 first goes to row 29, the bottom of the rows that scroll.
    return row == SCREEN_ROWS || row == state.scroll_bottom;
}

void line_end(Console& console) {
    if (console.finished) return;
    ConsoleState& s = console.state;
    // Told before the cursor moves, so the row is the one being left, numbered as it was before
    // any scroll.
    tell(console, {.kind = AccountKind::line_end, .row = s.cursor_row});
    s.cursor_column = 1;
    if (line_end_scrolls(s, s.cursor_row)) {
        s.cursor_row = s.scroll_bottom;
        scroll_up(console);
    } else {
        ++s.cursor_row;
    }
}

// Each character with the pending wrap; told a row's stretch at a time.
void put_raw(Console& console, std::string_view bytes) {
    ConsoleState& s = console.state;
    while (!bytes.empty() && !console.finished) {
        // A full row leaves the cursor at column 81, and the wrap is taken only when another byte
        // comes. Here 100 bytes from column 71 go out as 10, 80 and 10, ending at column 11.
        if (s.cursor_column > SCREEN_COLUMNS) line_end(console);
        std::size_t room = static_cast<std::size_t>(SCREEN_COLUMNS + 1 - s.cursor_column);
        std::string_view stretch = bytes.substr(0, room);
        auto color = static_cast<std::uint8_t>(s.text_color);
        std::transform(stretch.begin(), stretch.end(), &console.screen.at(s.cursor_row, s.cursor_column),
                       [color](char c) { return Cell{static_cast<std::uint8_t>(c), color}; });
        // The cursor has not moved yet, so the event carries the column where the stretch begins,
        // while the row is shown with the stretch already in it.
        if (!console.account_readers.empty()) {
            ShownRow shown = shown_row(console.screen, s.cursor_row);
            tell(console, {.kind = AccountKind::text, .row = s.cursor_row, .column = s.cursor_column, .color = color,
                           .text = stretch, .shown = std::string_view(shown.data(), shown.size())});
        }
        s.cursor_column += static_cast<int>(stretch.size());
        bytes.remove_prefix(stretch.size());
    }
}

void clear_screen(Console& console) {
    if (console.finished) return;
    console.screen = ScreenGrid{};
    console.state.cursor_row = 1;
    console.state.cursor_column = 1;
    console.state.function_key_line = false;  // row 30 is blank again, and free
    tell(console, {.kind = AccountKind::clear_screen});
    // In graphics mode the blank grid reaches the display with a later draw. In text mode the
    // display is cleared at once, so the record of what was drawn must go too.
    if (!console.state.graphics_mode) {
        console.display.clear_text_screen();
        forget_drawn_screen(console);
    }
}

void set_screen_mode(Console& console, int mode) {
    if (console.finished) return;
    // The display is asked only for mode 12, and a refusal leaves the grid, cursor and colour
    // untouched for the error report.
    if (mode != 12 || !console.display.enter_graphics_mode()) {
        illegal_function_call(console);
        return;
    }
    ConsoleState& s = console.state;
    s.graphics_mode = true;
    s.function_key_line = false;
    s.scroll_top = 1;
    s.scroll_bottom = 29;
    s.cursor_row = 1;
    s.cursor_column = 1;
    s.text_color = 15;
    console.screen = ScreenGrid{};
    forget_drawn_screen(console);
    tell(console, {.kind = AccountKind::clear_screen});
}

void set_color(Console& console, int color) {
    if (console.finished) return;
    if (color < 0 || color > 15) {
        illegal_function_call(console);
        return;
    }
    console.state.text_color = color;
}

void locate(Console& console, int row, int column) {
    if (console.finished) return;
    ConsoleState& s = console.state;
    bool row_taken = row == SCREEN_ROWS && s.function_key_line;
    // Column 81 is refused here, although printing may leave the cursor there. Row 30 is open as
    // long as the function key line does not occupy it.
    if (row < 1 || row > SCREEN_ROWS || row_taken || column < 1 || column > SCREEN_COLUMNS) {
        illegal_function_call(console);
        return;
    }
    s.cursor_row = row;
    s.cursor_column = column;
}

namespace {

void print_cp437(Console& console, std::string_view bytes) {
    if (console.finished) return;
    // The whole length is measured before anything is written; an item longer than a row starts on
    // a fresh one and then wraps in put_raw.
    fit(console, bytes.size());
    put_raw(console, bytes);
}

}  // namespace

void print_text(Console& console, const Text& text) { print_cp437(console, text.view()); }
void print_text(Console& console, const Cp437String& text) { print_cp437(console, text.bytes()); }

void print_line(Console& console, const Text& text) {
    print_text(console, text);
    // After 80 bytes from column 1 the wrap is still pending, so this moves down one row and
    // leaves no blank row between.
    line_end(console);
}

void print_line(Console& console, const Cp437String& text) {
    print_text(console, text);
    line_end(console);
}

void print_number(Console& console, float value, bool line_end_follows) {
    // A number's screen form is plain ASCII, which code page 437 shares.
    Cp437String digits(format_number(value));
    if (line_end_follows)
        print_line(console, digits);
    else
        print_text(console, digits);
}

void end_program(Console& console, int exit_code) {
    if (console.finished) return;
    stop_music(console);
    // Ended by the idle limit, the program says why once the screen is back.
    std::string_view last_words = console.keys.idle_expired ? IDLE_FAREWELL : std::string_view();
    tell(console, {.kind = AccountKind::end, .count = exit_code, .text = last_words});
    console.display.restore_text_mode();
    if (!last_words.empty()) console.display.show_last_words(last_words);
    // Set after the account and the display have had their last calls. A second call returns at
    // the top, so the first exit code stands.
    console.finished = true;
    console.exit_code = exit_code;
}

void illegal_function_call(Console& console) {
    if (console.finished) return;
    if (console.state.cursor_column != 1) line_end(console);
    put_raw(console, "Illegal function call");
    line_end(console);
    put_raw(console, "Hit any key to return to system");
    tell(console, {.kind = AccountKind::wait_key});
    // next_key does not draw, so without this the wait would begin with the message still unseen.
    draw_screen(console);
    next_key(console);
    // A programming error is no success.
    end_program(console, 1);
}

}  // namespace matka
