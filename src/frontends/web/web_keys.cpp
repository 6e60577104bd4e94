#include "frontends/web/web_keys.h"

#include <array>
#include <utility>

#include "console/codec.h"

namespace matka {

namespace {

bool is_non_key(std::string_view key) {
    // Modifiers, dead keys and the keys of an input method composing: the
    // character they lead to arrives as text.
    static constexpr std::array<std::string_view, 16> names = {
        "Shift",    "Control",   "Alt", "AltGraph", "Meta",    "OS",    "Super",   "Hyper",
        "CapsLock", "NumLock", "ScrollLock", "Fn", "Dead", "Process", "Unidentified", "Compose",
    };
    for (std::string_view name : names)
        if (key == name) return true;
    return false;
}

std::optional<Key> moving_key(std::string_view key, bool ctrl) {
    if (key == "Insert") return Key::of(KeyCode::insert);
    if (key == "Delete") return Key::of(KeyCode::delete_key);
    if (key == "Home") return Key::of(ctrl ? KeyCode::ctrl_home : KeyCode::home);
    if (key == "End") return Key::of(ctrl ? KeyCode::ctrl_end : KeyCode::end);
    if (key == "ArrowLeft") return Key::of(ctrl ? KeyCode::ctrl_left : KeyCode::left);
    if (key == "ArrowRight") return Key::of(ctrl ? KeyCode::ctrl_right : KeyCode::right);
    if (key == "ArrowUp") return Key::of(KeyCode::up);
    if (key == "ArrowDown") return Key::of(KeyCode::down);
    if (key == "PageUp") return Key::of(ctrl ? KeyCode::ctrl_page_up : KeyCode::page_up);
    if (key == "PageDown") return Key::of(ctrl ? KeyCode::ctrl_page_down : KeyCode::page_down);
    return std::nullopt;
}

// The Latin letter a key stands for: from the layout, or on layouts
// without Latin letters from its place on the keyboard ("KeyA").
int letter_of(std::string_view key, std::string_view code) {
    if (key.size() == 1) {
        char c = key[0];
        if (c >= 'a' && c <= 'z') return c;
        if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    }
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return code[3] - 'A' + 'a';
    return 0;
}

Key ctrl_character(std::string_view key, std::string_view code) {
    if (int letter = letter_of(key, code)) return Key::typed(static_cast<std::uint8_t>(letter - 'a' + 1));
    if (key == "[" || code == "BracketLeft") return Key::of(KeyCode::escape);  // Ctrl+[ is Esc on the PC
    if (key == "\\" || code == "Backslash") return Key::typed(0x1C);
    if (key == "]" || code == "BracketRight") return Key::typed(0x1D);
    if (key == "^" || key == "6" || code == "Digit6") return Key::typed(0x1E);
    if (key == "-" || code == "Minus") return Key::typed(0x1F);
    return Key::of(KeyCode::unsupported);
}

Key alt_character(std::string_view key, std::string_view code) {
    int letter = letter_of(key, code);
    // Alt+T and Alt+W stand in for Ctrl+T and Ctrl+W, which browsers keep
    // for a new tab and for closing this one.
    if (letter == 't') return Key::typed(0x14);
    if (letter == 'w') return Key::typed(0x17);
    if (letter) return Key::of(KeyCode::alt, static_cast<std::uint8_t>(letter));
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return Key::of(KeyCode::alt, static_cast<std::uint8_t>(code[5]));
    if (code == "Minus") return Key::of(KeyCode::alt, '-');
    if (code == "Equal") return Key::of(KeyCode::alt, '=');
    return Key::of(KeyCode::unsupported);
}

std::optional<int> function_key_number(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return std::nullopt;
    int number = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 12) return std::nullopt;
    return number;
}

}  // namespace

std::optional<Key> key_for_keydown(std::string_view key, std::string_view code, unsigned modifiers) {
    bool shift = modifiers & MOD_SHIFT;
    bool alt_graph = modifiers & MOD_ALT_GRAPH;
    // AltGr arrives as Ctrl+Alt on some systems: it is neither.
    bool ctrl = (modifiers & MOD_CTRL) && !alt_graph;
    bool alt = (modifiers & MOD_ALT) && !alt_graph;

    if (is_non_key(key)) return std::nullopt;

    if (auto number = function_key_number(key)) {
        auto byte = static_cast<std::uint8_t>(*number);
        return Key::of(shift || ctrl || alt ? KeyCode::modified_function : KeyCode::function, byte);
    }
    // Ctrl+Pause is reported as "Cancel".
    if (key == "Cancel" || key == "Pause") return Key::of(ctrl || key == "Cancel" ? KeyCode::ctrl_break : KeyCode::unsupported);
    if (key == "Enter") return Key::of(ctrl ? KeyCode::ctrl_enter : KeyCode::enter);
    if (key == "Backspace") return Key::of(KeyCode::backspace);
    if (key == "Tab") return Key::of(shift ? KeyCode::shift_tab : KeyCode::tab);
    if (key == "Escape") return Key::of(KeyCode::escape);
    if (auto moving = moving_key(key, ctrl)) return moving;

    // A key that types a character: `key` is that character.
    bool printable = !key.empty() && (key.size() <= 4 && static_cast<unsigned char>(key[0]) >= 0x20) &&
                     (key.size() == 1 || static_cast<unsigned char>(key[0]) >= 0x80);
    if (printable) {
        if (ctrl && !alt) return ctrl_character(key, code);
        if (alt && !ctrl) return alt_character(key, code);
        if (ctrl && alt) return Key::of(KeyCode::unsupported);
        return std::nullopt;  // the character comes as text
    }
    return Key::of(KeyCode::unsupported);
}

std::vector<Key> keys_for_typed_text(std::string_view utf8) {
    std::vector<Key> keys;
    decode_utf8(utf8, [&](char32_t c) {
        if (c == '\n' || c == '\r')
            keys.push_back(Key::of(KeyCode::enter));
        else if (c >= 0x20 && c != 0x7F)  // other control characters come as key presses
            keys.push_back(typed_key(c));
    });
    return keys;
}

}  // namespace matka
