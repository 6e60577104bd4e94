#include "console/line_editor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/changes.h"
#include "console/line_input.h"
#include "console/music.h"
#include "console/screen.h"

namespace matka {

namespace {

// ---- Where the line's characters stand on the screen ----

struct LinePlace {
    int stretch;  // index into stretch_rows
    int column;   // 1-80
};

LinePlace place_of(const LineEditor& editor, std::size_t index) {
    int offset = editor.start_column - 1 + static_cast<int>(index);
    return {offset / SCREEN_COLUMNS, offset % SCREEN_COLUMNS + 1};
}

// Draws `byte` in the cell of line index `index`. A cell on a row the line
// has not reached yet is reached the way printing reaches it, by the pending
// wrap from the row above; when the screen scrolls meanwhile (the console
// counts its scrolls), the rows of the stretches already drawn move up with it.
void draw_at(LineEditor& editor, Console& console, std::size_t index, std::uint8_t byte) {
    ConsoleState& state = console.state;
    LinePlace place = place_of(editor, index);
    auto stretch = static_cast<std::size_t>(place.stretch);
    if (place.stretch < editor.stretches_reached) {
        int row = editor.stretch_rows[stretch];
        if (row < 1) return;  // scrolled off the top
        state.cursor_row = row;
        state.cursor_column = place.column;
        put_character(console, byte);
        return;
    }
    // Characters are drawn in order, so a new stretch always begins at its
    // first column, right after the last one reached.
    state.cursor_row = editor.stretch_rows[stretch - 1];
    state.cursor_column = SCREEN_COLUMNS + 1;
    long scrolled_before = state.rows_scrolled;
    put_character(console, byte);
    auto scrolled = static_cast<int>(state.rows_scrolled - scrolled_before);
    if (scrolled > 0) {
        for (std::size_t k = 0; k < stretch; ++k) {
            int& row = editor.stretch_rows[k];
            if (row >= state.scroll_top && row <= state.scroll_bottom) row -= scrolled;
        }
        editor.start_row = editor.stretch_rows[0];
    }
    editor.stretch_rows[stretch] = state.cursor_row;
    editor.stretches_reached = place.stretch + 1;
}

// Puts the console's cursor on the cell of line index `index` (at most the
// line's length). The cell behind a line that fills its last row exactly
// lies on a row not reached yet: it is the first cell of the next row when
// that row lies on the screen below, and otherwise (at the bottom) the
// pending wrap, shown on the row's last cell.
void place_cursor(LineEditor& editor, Console& console, std::size_t index) {
    ConsoleState& state = console.state;
    LinePlace place = place_of(editor, index);
    auto stretch = static_cast<std::size_t>(place.stretch);
    if (place.stretch < editor.stretches_reached) {
        state.cursor_row = editor.stretch_rows[stretch];
        state.cursor_column = place.column;
        return;
    }
    int row_above = editor.stretch_rows[stretch - 1];
    if (line_end_scrolls(state, row_above)) {
        state.cursor_row = row_above;
        state.cursor_column = SCREEN_COLUMNS + 1;
    } else {
        state.cursor_row = row_above + 1;
        state.cursor_column = 1;
    }
}

// Draws the line again from `from` to its end, blanks the cells up to
// `old_length` that a shorter line no longer reaches, and puts the cursor
// back on edit_position.
void refresh(LineEditor& editor, Console& console, std::size_t from, std::size_t old_length) {
    for (std::size_t i = from; i < editor.line.size(); ++i)
        draw_at(editor, console, i, static_cast<std::uint8_t>(editor.line[i]));
    for (std::size_t i = std::max(from, editor.line.size()); i < old_length; ++i) draw_at(editor, console, i, ' ');
    place_cursor(editor, console, editor.edit_position);
}

// ---- The edits ----

KeyResult refuse(Console& console) {
    beep(console);
    return KeyResult::refused;
}

KeyResult type_character(LineEditor& editor, Console& console, std::uint8_t byte) {
    std::size_t position = editor.edit_position;
    std::size_t old_length = editor.line.size();
    bool lengthens = editor.insert_mode || position == old_length;
    if (lengthens && old_length >= MAX_LINE_LENGTH) return refuse(console);
    if (lengthens)
        editor.line.insert(position, 1, static_cast<char>(byte));
    else
        editor.line[position] = static_cast<char>(byte);
    editor.edit_position = position + 1;
    refresh(editor, console, position, old_length);
    return KeyResult::editing;
}

void delete_at(LineEditor& editor, Console& console, std::size_t position) {
    std::size_t old_length = editor.line.size();
    editor.line.erase(position, 1);
    refresh(editor, console, position, old_length);
}

void backspace(LineEditor& editor, Console& console) {
    if (editor.edit_position > 0) {
        --editor.edit_position;
        delete_at(editor, console, editor.edit_position);
    } else if (!editor.line.empty()) {
        delete_at(editor, console, 0);
    }
}

void delete_to_end(LineEditor& editor, Console& console) {
    std::size_t old_length = editor.line.size();
    editor.line.resize(editor.edit_position);
    refresh(editor, console, editor.edit_position, old_length);
}

void erase_line(LineEditor& editor, Console& console) {
    std::size_t old_length = editor.line.size();
    editor.line.clear();
    editor.edit_position = 0;
    refresh(editor, console, 0, old_length);
}

void move_to(LineEditor& editor, Console& console, std::size_t position) {
    editor.edit_position = position;
    refresh(editor, console, editor.line.size(), editor.line.size());
}

bool is_word_byte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::size_t start_of_word_before(const std::string& line, std::size_t position) {
    while (position > 0 && !is_word_byte(line[position - 1])) --position;
    while (position > 0 && is_word_byte(line[position - 1])) --position;
    return position;
}

// The start of the next word, or the end of the line when no word follows.
std::size_t start_of_next_word(const std::string& line, std::size_t position) {
    while (position < line.size() && is_word_byte(line[position])) ++position;
    while (position < line.size() && !is_word_byte(line[position])) ++position;
    return position;
}

// Blanks up to the next multiple of 8. They are typed one by one; once one is
// refused at the length limit the rest would be too, so one beep is enough.
KeyResult tab(LineEditor& editor, Console& console) {
    std::size_t blanks = 8 - editor.edit_position % 8;
    for (std::size_t i = 0; i < blanks; ++i)
        if (type_character(editor, console, ' ') == KeyResult::refused) return KeyResult::refused;
    return KeyResult::editing;
}

bool is_moving(EditAction action) {
    switch (action) {
        case EditAction::left:
        case EditAction::right:
        case EditAction::home:
        case EditAction::end:
        case EditAction::word_left:
        case EditAction::word_right:
        case EditAction::delete_to_end:
        case EditAction::erase_line:
        case EditAction::ignore_moving:
        case EditAction::enter:
            return true;
        default:
            return false;
    }
}

// Ctrl with a letter or one of \ ] ^ _ arrives as its control byte.
EditAction action_for_control_byte(std::uint8_t byte) {
    switch (byte) {
        case 0x02: return EditAction::word_left;                 // Ctrl+B
        case 0x03: return EditAction::break_program;             // Ctrl+C
        case 0x05: return EditAction::delete_to_end;             // Ctrl+E
        case 0x06: return EditAction::word_right;                // Ctrl+F
        case 0x08: return EditAction::backspace;                 // Ctrl+H
        case 0x09: return EditAction::tab;                       // Ctrl+I
        case 0x0A: return EditAction::ignore_moving;             // Ctrl+J, Ctrl+Enter
        case 0x0B: return EditAction::home;                      // Ctrl+K
        case 0x0D: return EditAction::enter;                     // Ctrl+M
        case 0x0E: return EditAction::end;                       // Ctrl+N
        case 0x12: return EditAction::toggle_insert;             // Ctrl+R
        case 0x14: return EditAction::toggle_function_key_line;  // Ctrl+T
        case 0x15: return EditAction::erase_line;                // Ctrl+U
        case 0x1B: return EditAction::erase_line;                // Esc
        case 0x1C: return EditAction::right;                     // Ctrl+backslash
        case 0x1D: return EditAction::left;                      // Ctrl+]
        // Ctrl with A, D, O, P, Q, S, V, W, X, Y, Z: typed as characters.
        case 0x01: case 0x04: case 0x0F: case 0x10: case 0x11: case 0x13:
        case 0x16: case 0x17: case 0x18: case 0x19: case 0x1A:
            return EditAction::type;
        // Ctrl+G, Ctrl+L, Ctrl+^, Ctrl+_ are refused; so is byte 0 (Ctrl+@),
        // which no editing key stands for.
        default:
            return EditAction::refuse;
    }
}

}  // namespace

EditAction action_for(Key key) {
    switch (key.code) {
        case KeyCode::character:
            return key.byte >= 0x20 ? EditAction::type : action_for_control_byte(key.byte);
        case KeyCode::glyph: return EditAction::type;
        case KeyCode::enter: return EditAction::enter;
        case KeyCode::backspace: return EditAction::backspace;
        case KeyCode::delete_key: return EditAction::delete_character;
        case KeyCode::insert: return EditAction::toggle_insert;
        case KeyCode::home: return EditAction::home;
        case KeyCode::end: return EditAction::end;
        case KeyCode::left: return EditAction::left;
        case KeyCode::right: return EditAction::right;
        case KeyCode::ctrl_left: return EditAction::word_left;
        case KeyCode::ctrl_right: return EditAction::word_right;
        case KeyCode::ctrl_end: return EditAction::delete_to_end;
        case KeyCode::escape: return EditAction::erase_line;
        case KeyCode::tab: return EditAction::tab;
        case KeyCode::ctrl_enter: return EditAction::ignore_moving;
        case KeyCode::ctrl_break: return EditAction::break_program;
        case KeyCode::function: return EditAction::ignore;
        case KeyCode::end_of_input: return EditAction::end_of_input;
        case KeyCode::shift_tab:
        case KeyCode::modified_function:
        case KeyCode::up:
        case KeyCode::down:
        case KeyCode::page_up:
        case KeyCode::page_down:
        case KeyCode::ctrl_home:
        case KeyCode::ctrl_page_up:
        case KeyCode::ctrl_page_down:
        case KeyCode::alt:
        case KeyCode::unsupported:
            return EditAction::refuse;
    }
    return EditAction::refuse;
}

LineEditor start_line_editor(const Console& console) {
    LineEditor editor;
    editor.start_row = console.state.cursor_row;
    editor.start_column = console.state.cursor_column;
    editor.stretch_rows[0] = editor.start_row;
    return editor;
}

KeyResult feed_key(LineEditor& editor, Console& console, Key key) {
    EditAction action = action_for(key);
    if (is_moving(action)) editor.insert_mode = false;
    switch (action) {
        case EditAction::type:
            return type_character(editor, console, key.byte);
        case EditAction::backspace:
            backspace(editor, console);
            break;
        case EditAction::delete_character:
            if (editor.edit_position < editor.line.size()) delete_at(editor, console, editor.edit_position);
            break;
        case EditAction::left:
            if (editor.edit_position > 0) move_to(editor, console, editor.edit_position - 1);
            break;
        case EditAction::right:
            if (editor.edit_position == editor.line.size()) return type_character(editor, console, ' ');
            move_to(editor, console, editor.edit_position + 1);
            break;
        case EditAction::home:
            move_to(editor, console, 0);
            break;
        case EditAction::end:
            move_to(editor, console, editor.line.size());
            break;
        case EditAction::word_left:
            move_to(editor, console, start_of_word_before(editor.line, editor.edit_position));
            break;
        case EditAction::word_right:
            move_to(editor, console, start_of_next_word(editor.line, editor.edit_position));
            break;
        case EditAction::delete_to_end:
            delete_to_end(editor, console);
            break;
        case EditAction::erase_line:
            erase_line(editor, console);
            break;
        case EditAction::toggle_insert:
            editor.insert_mode = !editor.insert_mode;
            break;
        case EditAction::tab:
            return tab(editor, console);
        case EditAction::enter:
            return KeyResult::enter;
        case EditAction::ignore_moving:
        case EditAction::ignore:
            break;
        case EditAction::toggle_function_key_line:
            if (console.state.function_key_line)
                hide_function_key_line(console);
            else
                show_function_key_line(console);
            break;
        case EditAction::break_program:
            return KeyResult::break_key;
        case EditAction::refuse:
            return refuse(console);
        case EditAction::end_of_input:
            return KeyResult::end_of_input;
    }
    return KeyResult::editing;
}

CursorShape editor_cursor_shape(const LineEditor& editor) {
    return editor.insert_mode ? CursorShape::lower_half : CursorShape::full_cell;
}

void draw_line_editor(LineEditor& editor, Console& console) {
    place_cursor(editor, console, editor.edit_position);
    LineEditor::Told now{.line = {},
                         .caret = editor.edit_position,
                         .insert = editor.insert_mode,
                         .row = console.state.cursor_row,
                         .column = console.state.cursor_column};
    bool changed = now.caret != editor.told.caret || now.insert != editor.told.insert ||
                   now.row != editor.told.row || now.column != editor.told.column || editor.line != editor.told.line;
    // The picture first, then the words: a key's screen is not kept
    // waiting for the readers of the account.
    draw_screen(console, editor_cursor_shape(editor));
    if (changed && !console.finished) {
        now.line = editor.line;
        editor.told = std::move(now);
        tell(console, {.kind = AccountKind::editing, .row = editor.told.row, .column = editor.told.column,
                       .text = editor.told.line, .caret = static_cast<int>(editor.told.caret),
                       .insert = editor.told.insert});
    }
}

void place_cursor_after_line(LineEditor& editor, Console& console) {
    std::size_t length = editor.line.size();
    LinePlace place = place_of(editor, length);
    if (place.column == 1 && place.stretch > 0) {
        // Behind a row filled exactly: the pending wrap, so that the line
        // end which follows makes one line break, as after printed text.
        console.state.cursor_row = editor.stretch_rows[static_cast<std::size_t>(place.stretch - 1)];
        console.state.cursor_column = SCREEN_COLUMNS + 1;
        return;
    }
    place_cursor(editor, console, length);
}

void show_function_key_line(Console& console) {
    if (console.finished) return;
    hide_function_key_line(console);
    auto color = static_cast<std::uint8_t>(console.state.text_color);
    for (int key = 1; key <= 10; ++key) {
        std::string number = std::to_string(key);
        int column = 8 * (key - 1) + 1;
        tell(console, {.kind = AccountKind::text, .row = SCREEN_ROWS, .column = column, .color = color, .text = number});
        for (char digit : number) console.screen.at(SCREEN_ROWS, column++) = Cell{static_cast<std::uint8_t>(digit), color};
    }
    console.state.function_key_line = true;
}

void hide_function_key_line(Console& console) {
    if (console.finished) return;
    std::span<Cell, SCREEN_COLUMNS> row = console.screen.row(SCREEN_ROWS);
    std::fill(row.begin(), row.end(), Cell{});
    console.state.function_key_line = false;
    tell(console, {.kind = AccountKind::clear_area, .row = SCREEN_ROWS, .last_row = SCREEN_ROWS});
}

}  // namespace matka
