// The line editor: the whole state of one line being typed, and one function
// per key that edits it and redraws what changed. Keys are fed one at a time,
// so the editor runs without a keyboard loop around it (line_input.cpp owns
// that loop, the prompt and the messages).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/keys.h"

namespace matka {

struct LineEditor {
    std::string line;  // code page 437, at most MAX_LINE_LENGTH bytes
    std::size_t edit_position = 0;
    bool insert_mode = false;

    // Where the line starts: the cursor right after the prompt. Column 81
    // when the prompt filled its row, so the line starts on the next one.
    // The row moves up with the line when the line scrolls the screen.
    int start_row = 1;
    int start_column = 1;
    // The screen row of each 80-column stretch of the line, counted from the
    // start of the prompt's row: stretch k holds the cells at offsets
    // 80k..80k+79 from column 1 of the start row (stretch 0 is that row). The
    // rows move up when the line scrolls the screen; a stretch on row 30,
    // which never scrolls, stays there.
    // 81 + 255 cells need at most five stretches.
    std::array<int, 5> stretch_rows{};
    int stretches_reached = 1;

    // The line as the account last told it, so that it is told again only
    // when a key changed it.
    struct Told {
        std::string line;
        std::size_t caret = 0;
        bool insert = false;
        int row = 0;  // 0: not told yet
        int column = 0;
    } told;
};

// What a key did to the editing.
enum class KeyResult {
    editing,       // the key was taken (or ignored); wait for the next one
    refused,       // the key was refused with the beep
    enter,         // the line is finished
    break_key,     // Ctrl+C or Ctrl+Break: the program is to end
    end_of_input,  // no key will come again
};

// What a key means to the editor, after control bytes have been read as the
// keys they stand for.
enum class EditAction {
    type,              // the key's byte is typed as a character
    backspace,
    delete_character,
    left,
    right,
    home,
    end,
    word_left,
    word_right,
    delete_to_end,
    erase_line,
    toggle_insert,
    tab,
    enter,
    ignore_moving,     // Ctrl+Enter: nothing but the end of insert mode
    ignore,            // F1-F12
    toggle_function_key_line,
    break_program,
    refuse,
    end_of_input,
};

EditAction action_for(Key key);

// A fresh editor whose line starts at the cursor.
LineEditor start_line_editor(const Console& console);
KeyResult feed_key(LineEditor& editor, Console& console, Key key);

// The cursor shape for the wait: the whole cell in overwrite mode, its lower
// half in insert mode.
CursorShape editor_cursor_shape(const LineEditor& editor);
// Puts the console's cursor on the cell at edit_position, tells the account
// the line when it changed, and draws the screen with the editor's cursor:
// what the player sees and hears while a key is awaited.
void draw_line_editor(LineEditor& editor, Console& console);
// Puts the console's cursor right behind the line as printing would leave it
// (column 81 of the last row when the line fills that row exactly), for the
// line end or the "*Break*" that follows.
void place_cursor_after_line(LineEditor& editor, Console& console);

// Ctrl+T's line on row 30: the key numbers 1 to 10, one field of 8 columns
// per key, the number at the left of its field and the blank label after it.
void show_function_key_line(Console& console);
void hide_function_key_line(Console& console);

}  // namespace matka
