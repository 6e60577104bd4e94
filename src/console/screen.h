// The text screen: 80x30 cells, the cursor with its pending wrap, the fit
// rule, line ends that scroll rows 1-29 and leave row 30 alone, numbers in
// their screen form, and the end of the program.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/cp437_string.h"
#include "console/text.h"

namespace matka {

// The game's operations.
void clear_screen(Console& console);
void set_screen_mode(Console& console, int mode);
void set_color(Console& console, int color);
void locate(Console& console, int row, int column);
// Printing takes the game's own texts or a text known to be code page 437.
void print_text(Console& console, const Text& text);
void print_text(Console& console, const Cp437String& text);
void print_line(Console& console, const Text& text);
void print_line(Console& console, const Cp437String& text);
void print_number(Console& console, float value, bool line_end);
// Stops the music, gives the display back and marks the program finished
// with the exit code (0 for every ending the game itself takes).
void end_program(Console& console, int exit_code = 0);

// Building blocks for the line editor.
void put_character(Console& console, std::uint8_t byte);  // with the pending wrap
void line_end(Console& console);
void put_raw(Console& console, std::string_view bytes);   // no fit rule
// Whether a line end taken on `row` scrolls the screen (the one rule, which
// line_end follows): from row 29, the bottom, and from row 30.
bool line_end_scrolls(const ConsoleState& state, int row);

// A row as the eye sees it, for the account: the bytes of its cells, a cell
// in colour 0 (black on black) or holding byte 0 a blank.
using ShownRow = std::array<char, SCREEN_COLUMNS>;
ShownRow shown_row(const ScreenGrid& grid, int row);

// A call outside the console's bounds: the "Illegal function call" report,
// a key press, then the program ends with a non-zero exit code.
void illegal_function_call(Console& console);

}  // namespace matka
