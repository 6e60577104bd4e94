// The one table of what a physical key, with its modifiers, is to the line
// editor. Front ends that see keys rather than bytes (the window, the page,
// the terminal's decoded sequences) name the key they saw in these terms and
// take its Key from here, so Ctrl and Alt mean the same everywhere:
// - the moving keys have Ctrl forms of their own for Home, End, Left, Right,
//   PgUp and PgDn;
// - Ctrl with a letter types its control character, and Ctrl with [ \ ] 6
//   (or ^) and - gives Esc and the control bytes 0x1C to 0x1F;
// - Alt with a letter, a digit, - or = is one of the editor's Alt keys;
// - a function key is modified with Shift, Ctrl or Alt.
// Constexpr and header-only: the page's key mapping builds without the console.
#pragma once

#include <cstdint>
#include <optional>

#include "console/keys.h"

namespace matka {

enum class MovingKey : std::uint8_t { insert, delete_key, home, end, left, right, up, down, page_up, page_down };

// The moving key alone, and with Ctrl where the editor has a Ctrl form of it.
struct MovingKeyForms {
    Key plain;
    std::optional<Key> with_ctrl;
};
constexpr MovingKeyForms moving_key_forms(MovingKey key);

// A moving key as a keyboard of keys sends it: Ctrl without a form of its
// own leaves the key as it is, and Alt changes nothing.
constexpr Key moving_key(MovingKey key, bool ctrl);

// Ctrl with the key that types `c`: a letter (either case, from the layout
// or, where the layout has none, from the key's place), or one of [ \ ] 6 ^ -.
constexpr Key ctrl_character(char32_t c);

// Alt with the key that types `c`: a letter (either case), a digit, - or =.
constexpr Key alt_character(char32_t c);

// A key that types a character, pressed with Ctrl or Alt (AltGr, which
// types characters, counts as neither): Ctrl's or Alt's key for it, a
// refusal for the two together, nothing when no modifier is held (the
// character comes as text). `ctrl_as` and `alt_as` are what the key stands
// for with each (the letter by its place, say), 0 for nothing.
constexpr std::optional<Key> printable_key(bool ctrl, bool alt, char32_t ctrl_as, char32_t alt_as);

// F1 to F12, alone or with Shift, Ctrl or Alt.
constexpr Key function_key(int number, bool modified);

// The table itself.

constexpr MovingKeyForms moving_key_forms(MovingKey key) {
    switch (key) {
        case MovingKey::insert: return {Key::of(KeyCode::insert), std::nullopt};
        case MovingKey::delete_key: return {Key::of(KeyCode::delete_key), std::nullopt};
        case MovingKey::home: return {Key::of(KeyCode::home), Key::of(KeyCode::ctrl_home)};
        case MovingKey::end: return {Key::of(KeyCode::end), Key::of(KeyCode::ctrl_end)};
        case MovingKey::left: return {Key::of(KeyCode::left), Key::of(KeyCode::ctrl_left)};
        case MovingKey::right: return {Key::of(KeyCode::right), Key::of(KeyCode::ctrl_right)};
        case MovingKey::up: return {Key::of(KeyCode::up), std::nullopt};
        case MovingKey::down: return {Key::of(KeyCode::down), std::nullopt};
        case MovingKey::page_up: return {Key::of(KeyCode::page_up), Key::of(KeyCode::ctrl_page_up)};
        case MovingKey::page_down: return {Key::of(KeyCode::page_down), Key::of(KeyCode::ctrl_page_down)};
    }
    return {Key::of(KeyCode::unsupported), std::nullopt};
}

constexpr Key moving_key(MovingKey key, bool ctrl) {
    MovingKeyForms forms = moving_key_forms(key);
    return ctrl && forms.with_ctrl ? *forms.with_ctrl : forms.plain;
}

constexpr Key ctrl_character(char32_t c) {
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
    if (c >= U'a' && c <= U'z') return Key::typed(static_cast<std::uint8_t>(c - U'a' + 1));
    switch (c) {
        case U'[': return Key::of(KeyCode::escape);  // Ctrl+[ is Esc on the PC
        case U'\\': return Key::typed(0x1C);
        case U']': return Key::typed(0x1D);
        case U'6':
        case U'^': return Key::typed(0x1E);
        case U'-': return Key::typed(0x1F);
        default: return Key::of(KeyCode::unsupported);
    }
}

constexpr Key alt_character(char32_t c) {
    bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    bool digit = c >= U'0' && c <= U'9';
    if (letter || digit || c == U'-' || c == U'=') return Key::of(KeyCode::alt, static_cast<std::uint8_t>(c));
    return Key::of(KeyCode::unsupported);
}

constexpr std::optional<Key> printable_key(bool ctrl, bool alt, char32_t ctrl_as, char32_t alt_as) {
    if (ctrl && alt) return Key::of(KeyCode::unsupported);
    if (ctrl) return ctrl_character(ctrl_as);
    if (alt) return alt_character(alt_as);
    return std::nullopt;  // the character comes as text
}

constexpr Key function_key(int number, bool modified) {
    return Key::of(modified ? KeyCode::modified_function : KeyCode::function, static_cast<std::uint8_t>(number));
}

}  // namespace matka
