// The screen as lines of text: fed what a Display is fed (the grid and the
// cursor of every draw) and every key the keyboard posts, it gives back the
// UTF-8 text that is new on the screen since the draw before, for a screen
// reader, a log, a bot or a transcript.
//
// What it prints:
// - each row that shows new text, once, top to bottom, trailing blanks
//   trimmed; rows that still show what was printed before are not repeated,
//   and a screen that scrolled repeats nothing (the shift is found by
//   matching the rows it remembers against the new ones);
// - one empty line wherever the screen skips rows, goes back up, or was
//   blanked, never two in a row;
// - the prompt (the text left of the line editor's cursor, "? ") without a
//   line end; the editing row is then left alone until the line is taken,
//   and the typed line follows its prompt (unless the terminal echoed it);
// - characters as the Unicode glyphs of their code page 437 bytes (cp437.h):
//   letters as letters, box drawing and blocks as Unicode box drawing and
//   blocks, the control range as the PC's pictures (0x01 as U+263A), 0x00 as
//   a blank, 0xFF as a no-break space; so the only control byte that comes
//   out is the line end. Text in colour 0 is black on black on the screen
//   and is left out here too.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "console/keys.h"
#include "console/screen_grid.h"

namespace matka {

class PlainWriter {
public:
    // `print_typed_lines`: false when a terminal has already echoed each line
    // and its line end where the player typed it.
    explicit PlainWriter(bool print_typed_lines) : print_typed_lines_(print_typed_lines) {}

    // Every key the keyboard posts, in order: the lines typed (the editor
    // shows them, but a new turn may have covered them before the next draw)
    // and Ctrl+C.
    void key_posted(Key key);
    // The text that this draw shows for the first time. `keys_waiting`: how
    // many of the posted keys the console has not taken yet (the editor
    // draws between the keys of a line that came at once).
    std::string draw(const ScreenGrid& grid, const CursorMark& cursor, std::size_t keys_waiting = 0);
    // The end: an open prompt line gets its line end.
    std::string finish();

private:
    struct TypedLine {
        std::string text;    // code page 437, as the editor takes it
        bool exact = true;   // only printable characters: the editor shows exactly `text`
    };

    void key_taken(Key key);
    void take_line(const ScreenGrid& grid, std::string& out);
    void print_row(int row, const std::string& text, std::string& out);
    void shift_rows(int by);

    bool print_typed_lines_;
    std::array<std::string, SCREEN_ROWS + 1> known_{};  // [row]: what the reader has of it (trimmed, cp437)
    bool printed_anything_ = false;
    bool last_line_empty_ = false;
    bool blanked_ = false;   // rows were erased since the last printed line
    int last_row_ = 0;       // the row of the last printed line (may scroll off above row 1)

    bool prompt_open_ = false;  // a prompt was printed without its line end
    int prompt_row_ = 0;
    std::string prompt_;        // the prompt as printed (cp437)
    std::string editing_;       // the line as the last draw while editing showed it

    std::deque<Key> posted_;    // keys posted and perhaps not yet taken
    std::string typing_;        // keys taken since the last Enter
    bool typing_exact_ = true;
    std::deque<TypedLine> typed_lines_;  // lines taken with Enter, not yet printed after their prompt
    bool broken_ = false;       // Ctrl+C was taken
};

}  // namespace matka
