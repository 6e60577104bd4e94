#include "console/line_input.h"

#include <optional>

#include "console/changes.h"
#include "console/line_editor.h"
#include "console/number_parse.h"
#include "console/screen.h"
#include "console/waiting.h"

namespace matka {

namespace {

// The cursor stands behind the line.
void tell_line_taken(const LineEditor& editor, Console& console, LineEnding ending) {
    tell(console, {.kind = AccountKind::line_taken, .row = console.state.cursor_row,
                   .column = console.state.cursor_column, .text = editor.line, .ending = ending});
}

// Ctrl+C or Ctrl+Break: the message behind the typed line, one fresh key
// press (not one typed before the message), and the end of the program.
void break_program(LineEditor& editor, Console& console) {
    place_cursor_after_line(editor, console);
    tell_line_taken(editor, console, LineEnding::break_key);
    put_raw(console, "*Break*");
    line_end(console);
    put_raw(console, "Hit any key to return to system");
    tell(console, {.kind = AccountKind::wait_key});
    // Forget the keys typed so far before the message shows, so that a key
    // pressed once it is on the screen is never thrown away.
    discard_typed_ahead(console);
    draw_screen(console, CursorShape::hidden);
    next_key(console);
    end_program(console, 0);
}

// The prompt, "?" and a blank, then one edited line up to Enter and the line
// end after it. Nothing when the program ends meanwhile.
std::optional<std::string> prompt_and_edit(Console& console, std::string_view prompt) {
    put_raw(console, prompt);
    put_raw(console, "? ");
    if (console.finished) return std::nullopt;
    std::string text = std::string(prompt) + "? ";
    ShownRow shown = shown_row(console.screen, console.state.cursor_row);
    tell(console, {.kind = AccountKind::prompt, .row = console.state.cursor_row,
                   .column = console.state.cursor_column, .color = static_cast<std::uint8_t>(console.state.text_color),
                   .text = text, .shown = std::string_view(shown.data(), shown.size())});
    LineEditor editor = start_line_editor(console);
    for (;;) {
        draw_line_editor(editor, console);
        switch (feed_key(editor, console, next_key(console))) {
            case KeyResult::editing:
            case KeyResult::refused:
                break;
            case KeyResult::enter:
                place_cursor_after_line(editor, console);
                tell_line_taken(editor, console, LineEnding::enter);
                line_end(console);
                return editor.line;
            case KeyResult::break_key:
                break_program(editor, console);
                return std::nullopt;
            case KeyResult::end_of_input:
                place_cursor_after_line(editor, console);
                tell_line_taken(editor, console, LineEnding::end_of_input);
                end_program(console, 0);
                return std::nullopt;
        }
    }
}

}  // namespace

void show_rejection(Console& console, Rejection rejection) {
    tell(console, {.kind = AccountKind::rejection, .rejection = rejection});
    line_end(console);
    if (rejection == Rejection::overflow) {
        put_raw(console, "Overflow");
        line_end(console);
    } else if (rejection == Rejection::type_mismatch) {
        put_raw(console, "Type mismatch");
        line_end(console);
    }
    put_raw(console, "Redo from start");
    line_end(console);
}

float read_number(Console& console, std::string_view prompt) {
    while (!console.finished) {
        std::optional<std::string> line = prompt_and_edit(console, prompt);
        if (!line) break;
        NumberReading reading = parse_number(*line);
        if (reading.rejection == Rejection::none) return reading.value;
        show_rejection(console, reading.rejection);
    }
    return 0.0f;
}

std::string read_text(Console& console, std::string_view prompt) {
    while (!console.finished) {
        std::optional<std::string> line = prompt_and_edit(console, prompt);
        if (!line) break;
        TextReading reading = parse_text(*line);
        if (reading.rejection == Rejection::none) return reading.text;
        show_rejection(console, reading.rejection);
    }
    return {};
}

void wait_key(Console& console) {
    if (console.finished) return;
    tell(console, {.kind = AccountKind::wait_key});
    draw_screen(console, CursorShape::hidden);
    if (next_key(console).code == KeyCode::end_of_input) end_program(console, 0);
}

}  // namespace matka
