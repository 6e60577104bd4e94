/*
 * Turns a key into the text that the tests compare and the probe reports: the word for its code,
 * then the byte in hex for codes that carry one.
 */
#include "key_names.h"

#include <array>
#include <cstdio>

namespace matka {

std::string describe(Key key) {
    // Indexed by the numeric value of KeyCode, so the words must keep the order of its
    // enumerators.
    static constexpr std::array<const char*, 30> names = {
        "character", "enter",      "backspace",  "delete",       "insert",         "home",
        "end",       "left",       "right",      "ctrl_left",    "ctrl_right",     "ctrl_end",
        "escape",    "tab",        "shift_tab",  "ctrl_enter",   "ctrl_break",     "function",
        "modified_function",       "up",         "down",         "page_up",        "page_down",
        "ctrl_home", "ctrl_page_up", "ctrl_page_down", "alt",    "glyph",          "unsupported",
        "end_of_input",
    };
    std::string text = names[static_cast<std::size_t>(key.code)];
    bool has_byte = key.code == KeyCode::character || key.code == KeyCode::function ||
                    key.code == KeyCode::modified_function || key.code == KeyCode::alt || key.code == KeyCode::glyph;
    if (has_byte) {
        // Room for a space, two hex digits and the terminating null: F12 gives "function 0c".
        char byte[8];
        std::snprintf(byte, sizeof byte, " %02x", static_cast<unsigned>(key.byte));
        text += byte;
    }
    return text;
}

}  // namespace matka
