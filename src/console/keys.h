// The named keys the line editor understands. Front ends map physical keys,
// terminal byte sequences and window events onto these; nothing behind this
// header ever sees an escape sequence or a window-system key code.
#pragma once

#include <cstdint>

namespace matka {

enum class KeyCode : std::uint8_t {
    character,          // `byte` is the typed byte; control bytes 0x01-0x1F are Ctrl+letter keys
    enter,
    backspace,
    delete_key,
    insert,
    home,
    end,
    left,
    right,
    ctrl_left,
    ctrl_right,
    ctrl_end,
    escape,
    tab,
    shift_tab,
    ctrl_enter,
    ctrl_break,         // Ctrl+Break (Ctrl+C arrives as the character 0x03)
    function,           // F1-F12, `byte` holds the number
    modified_function,  // Shift, Ctrl or Alt with a function key
    up,
    down,
    page_up,
    page_down,
    ctrl_home,
    ctrl_page_up,
    ctrl_page_down,
    alt,                // Alt with a letter, a digit, - or =; `byte` holds the key's character
    glyph,              // `byte` typed as its code page 437 glyph even below 0x20 (Alt with the number pad)
    unsupported,        // a key the editor has no use for; refused with the beep
    end_of_input,       // no key will ever come again: input closed, window closed, signal
};

struct Key {
    KeyCode code = KeyCode::character;
    std::uint8_t byte = 0;

    static constexpr Key of(KeyCode c, std::uint8_t b = 0) { return Key{c, b}; }
    static constexpr Key typed(std::uint8_t b) { return Key{KeyCode::character, b}; }
    static constexpr Key glyph(std::uint8_t b) { return Key{KeyCode::glyph, b}; }
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

}  // namespace matka
