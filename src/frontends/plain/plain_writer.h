// The console's account as lines of text, for plain play, a transcript, a
// bot, or the page's text for screen readers.
//
// How a front end uses it: make one PlainWriter, hand it every event of the
// console's account in order (an AccountReader of console/platform.h that
// calls read()), and send on the UTF-8 text each call returns: a chunk of
// whole lines, or the open prompt line, often nothing. A writer knows no file
// and no platform; it is deterministic.
//
// What it writes:
// - each row the game printed, once, as the screen shows it when the game
//   leaves it (a line end, a text elsewhere, a prompt, a wait), trailing
//   blanks trimmed; a row printed again is written again;
// - one empty line wherever the next row written is not the one below the
//   last (a new turn, a skipped row, a cleared screen), never two in a row;
// - a prompt without its line end, then the line typed there as the game
//   took it and the line end, unless `print_typed_lines` is false (the
//   player has seen the line already: a terminal, an editor's shell buffer,
//   the page's own input field); a line broken off by Ctrl+C, or ended by
//   the end of input, still gets its line end, so "*Break*" starts a line;
// - characters as the Unicode glyphs of their code page 437 bytes (cp437.h):
//   the control range as the PC's pictures (0x01 as U+263A), so the only
//   control byte that comes out is the line end. Text in colour 0 is black
//   on black on the screen and is left out here too.
#pragma once

#include <array>
#include <string>

#include "console/account.h"
#include "console/screen_grid.h"

namespace matka {

class PlainWriter {
public:
    explicit PlainWriter(bool print_typed_lines) : print_typed_lines_(print_typed_lines) {
        for (Row& cells : screen_) cells.fill(' ');
    }

    // The text that this event of the account completes.
    std::string read(const AccountEvent& event);

private:
    using Row = std::array<char, SCREEN_COLUMNS>;

    void write_pending_row(std::string& out);
    void start_line(int row, std::string& out);
    std::string shown(int row, int first_column, int last_column) const;

    bool print_typed_lines_;
    std::array<Row, SCREEN_ROWS + 1> screen_{};  // [row]: what the row shows (cp437, colour 0 as blanks)
    bool editing_ = false;     // between a prompt and the line taken there
    int pending_row_ = 0;      // the row the game is printing on, not yet written
    int pending_from_ = 1;     // the first column printed there
    int line_row_ = 0;         // the row behind the line just taken, and the
    int line_column_ = 1;      // column where text put behind it starts
    int last_row_ = 0;         // the row last written (it moves up with a scroll)
    bool written_anything_ = false;
};

}  // namespace matka
