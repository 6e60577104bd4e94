// The console's own account of what it did, told as it happens: the text it
// put where, the line ends and scrolls, the clears, the prompts and the lines
// taken at them, the line being edited as it changes, the rejections, the
// waits for a key, the end. A reader of it (the text layer, text/, which
// plain play, transcripts and the page read; an AccountReader of
// console/platform.h) learns what was said without looking at the grid or
// at the keys, and needs no copy of the screen: a text event tells its row
// as it now shows, and the editor tells its whole line.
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
    // runs past the row's end is told row by row, with its line ends);
    // `shown` is the row as it shows with it. The line editor's own drawing
    // is text too: everything between a `prompt` and its `line_taken` is the
    // echo of the line being typed (and Ctrl+T's line on row 30).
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
    // to column `column` - 1, printed in `color`, and the line starts at
    // `column` (81: on the next row). `shown` is that row as it shows.
    prompt,
    // The line being edited after the last prompt, told when the editor
    // starts and whenever a key changes it: the whole line `text`, the
    // caret before character `caret` (0 to the line's length), `insert` or
    // overwrite, and the caret's cell on the screen at `row`, `column`.
    editing,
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
    // text, prompt: row `row` as the eye sees it: SCREEN_COLUMNS code page
    // 437 bytes, a cell it cannot see (colour 0 is black on black) a blank.
    std::string_view shown{};
    // editing: the caret's place in the line and the mode.
    int caret = 0;
    bool insert = false;
};

}  // namespace matka
