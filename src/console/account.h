// The console's own account of what it did, told as it happens: the text it
// put where, the line ends and scrolls, the clears, the prompts and the lines
// taken at them, the rejections, the waits for a key, the end. A reader of it
// (plain play, a transcript, the page's text for screen readers; an
// AccountReader of console/platform.h) learns what was said without looking
// at the grid or at the keys.
//
// Every event is about the screen as it stands at that moment, in the order
// the console acts; the same game and keys give the same events on every
// front end. Text is code page 437 bytes and stays valid only during the call.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/number_parse.h"

namespace matka {

enum class AccountKind : std::uint8_t {
    // `text` put at `row`, `column` in `color`, all on that row (a text that
    // runs past the row's end is told row by row, with its line ends). The
    // line editor's own drawing is text too: everything between a `prompt`
    // and its `line_taken` is the echo of the line being typed (and Ctrl+T's
    // line on row 30).
    text,
    // The cursor left `row` for the start of the next one (a scroll may follow).
    line_end,
    // Rows `row` to `last_row` moved up by `count` rows; the rows that came
    // in at the bottom are blank.
    scroll,
    // Every cell is blank.
    clear_screen,
    // Rows `row` to `last_row` are blank.
    clear_area,
    // A line is read: the prompt `text` (with its "? ") stands on `row` up
    // to column `column` - 1, and the line starts at `column` (81: on the
    // next row).
    prompt,
    // The line `text` as the game receives it, taken the way `ending` says;
    // the cursor stands behind it at `row`, `column` (81: the row is full).
    line_taken,
    // The line just taken was refused for `rejection`; the prompt comes again.
    rejection,
    // A wait for one key, with no prompt and no echo.
    wait_key,
    // The program ended with exit code `count`; `text`, when not empty, is
    // its last line, said once the screen is given back (the idle limit's).
    end,
};

enum class LineEnding : std::uint8_t {
    enter,         // the player finished the line
    break_key,     // Ctrl+C or Ctrl+Break: "*Break*" follows and the program ends
    end_of_input,  // no key came again: the program ends
};

struct AccountEvent {
    AccountKind kind = AccountKind::text;
    int row = 0;
    int column = 0;
    int last_row = 0;
    int count = 0;
    std::uint8_t color = 0;
    std::string_view text{};
    LineEnding ending = LineEnding::enter;
    Rejection rejection = Rejection::none;
};

}  // namespace matka
