#include "console/line_input.h"

#include "console/number_parse.h"
#include "console/screen.h"

namespace matka {

namespace {

// Placeholder editor: printable characters, Backspace at the end, Enter.
std::string edit_line(Console& console) {
    std::string line;
    for (;;) {
        present(console, CursorShape::full_cell);
        Key key = console.keyboard.next_key();
        if (key.code == KeyCode::end_of_input) {
            end_program(console, 0);
            return line;
        }
        if (key.code == KeyCode::enter || (key.code == KeyCode::character && key.byte == '\r')) return line;
        if (key.code == KeyCode::character && key.byte >= 32 && line.size() < MAX_LINE_LENGTH) {
            line.push_back(static_cast<char>(key.byte));
            put_character(console, key.byte);
        }
    }
}

}  // namespace

float read_number(Console& console, std::string_view prompt) {
    while (!console.finished) {
        put_raw(console, prompt);
        put_raw(console, "? ");
        std::string line = edit_line(console);
        if (console.finished) break;
        line_end(console);
        NumberReading reading = parse_number(line);
        if (reading.rejection == Rejection::none) return reading.value;
        line_end(console);
        put_raw(console, "Redo from start");
        line_end(console);
    }
    return 0.0f;
}

std::string read_text(Console& console, std::string_view prompt) {
    while (!console.finished) {
        put_raw(console, prompt);
        put_raw(console, "? ");
        std::string line = edit_line(console);
        if (console.finished) break;
        line_end(console);
        TextReading reading = parse_text(line);
        if (reading.rejection == Rejection::none) return reading.text;
        line_end(console);
        put_raw(console, "Redo from start");
        line_end(console);
    }
    return {};
}

void wait_key(Console& console) {
    if (console.finished) return;
    present(console);
    if (console.keyboard.next_key().code == KeyCode::end_of_input) end_program(console, 0);
}

}  // namespace matka
