#include "frontends/web/web_keys.h"

#include <array>
#include <utility>

#include "console/codec.h"
#include "console/key_table.h"

namespace matka {

namespace {

bool is_non_key(std::string_view key) {
    for (std::string_view name : NON_KEY_NAMES)
        if (key == name) return true;
    return false;
}

std::optional<MovingKey> moving_key_of(std::string_view key) {
    struct Named {
        std::string_view name;
        MovingKey key;
    };
    static constexpr std::array<Named, 10> names = {{
        {"Insert", MovingKey::insert},
        {"Delete", MovingKey::delete_key},
        {"Home", MovingKey::home},
        {"End", MovingKey::end},
        {"ArrowLeft", MovingKey::left},
        {"ArrowRight", MovingKey::right},
        {"ArrowUp", MovingKey::up},
        {"ArrowDown", MovingKey::down},
        {"PageUp", MovingKey::page_up},
        {"PageDown", MovingKey::page_down},
    }};
    for (const Named& named : names)
        if (key == named.name) return named.key;
    return std::nullopt;
}

// The Latin letter a key stands for: from the layout, or on layouts
// without Latin letters from its place on the keyboard ("KeyA").
char32_t letter_of(std::string_view key, std::string_view code) {
    if (key.size() == 1) {
        char c = key[0];
        if (c >= 'a' && c <= 'z') return static_cast<char32_t>(c);
        if (c >= 'A' && c <= 'Z') return static_cast<char32_t>(c - 'A' + 'a');
    }
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char32_t>(code[3] - 'A' + 'a');
    return 0;
}

// What a key stands for with Ctrl: its letter, or the symbol it types or
// whose place it has.
char32_t ctrl_stands_for(std::string_view key, std::string_view code) {
    if (char32_t letter = letter_of(key, code)) return letter;
    struct Symbol {
        std::string_view key;
        std::string_view code;
    };
    static constexpr std::array<Symbol, 6> symbols = {{
        {"[", "BracketLeft"}, {"\\", "Backslash"}, {"]", "BracketRight"}, {"^", ""}, {"6", "Digit6"}, {"-", "Minus"},
    }};
    for (const Symbol& symbol : symbols)
        if (key == symbol.key || (!symbol.code.empty() && code == symbol.code)) return static_cast<char32_t>(symbol.key[0]);
    return 0;
}

// What a key stands for with Alt: its letter, or the digit, - or = of its place.
char32_t alt_stands_for(std::string_view key, std::string_view code) {
    if (char32_t letter = letter_of(key, code)) return letter;
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return static_cast<char32_t>(code[5]);
    if (code == "Minus") return U'-';
    if (code == "Equal") return U'=';
    return 0;
}

// Alt+T, Alt+W and Alt+V stand in for Ctrl+T, Ctrl+W and Ctrl+V, which
// browsers keep for a new tab, for closing this one and for pasting.
std::optional<Key> browser_stand_in(char32_t letter) {
    if (letter == U't') return Key::typed(0x14);
    if (letter == U'w') return Key::typed(0x17);
    if (letter == U'v') return Key::typed(0x16);
    return std::nullopt;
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
        return function_key(*number, shift || ctrl || alt);
    }
    // Ctrl+Pause is reported as "Cancel".
    if (key == "Cancel" || key == "Pause") return Key::of(ctrl || key == "Cancel" ? KeyCode::ctrl_break : KeyCode::unsupported);
    if (key == "Enter") return Key::of(ctrl ? KeyCode::ctrl_enter : KeyCode::enter);
    if (key == "Backspace") return Key::of(KeyCode::backspace);
    if (key == "Tab") return Key::of(shift ? KeyCode::shift_tab : KeyCode::tab);
    if (key == "Escape") return Key::of(KeyCode::escape);
    if (auto moving = moving_key_of(key)) return moving_key(*moving, ctrl);

    // A key that types a character: `key` is that character.
    bool printable = !key.empty() && (key.size() <= 4 && static_cast<unsigned char>(key[0]) >= 0x20) &&
                     (key.size() == 1 || static_cast<unsigned char>(key[0]) >= 0x80);
    if (printable) {
        if (alt && !ctrl)
            if (auto stand_in = browser_stand_in(letter_of(key, code))) return stand_in;
        return printable_key(ctrl, alt, ctrl_stands_for(key, code), alt_stands_for(key, code));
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
