// Browser key events -> the console's named keys. Editing keys come from
// keydown events (their `key` and `code` names), typed characters only from
// the page's text field (input and composition events), so the player's
// layout, dead keys and input methods decide what a key types and nothing
// arrives twice. The page (page/keys.js) sends a keydown here only when it kept
// the key from the browser; the mapping is pure.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace matka {

// The modifier bits page/keys.js sends with a keydown.
enum KeyModifier : unsigned {
    MOD_SHIFT = 1,
    MOD_CTRL = 2,
    MOD_ALT = 4,
    MOD_ALT_GRAPH = 8,  // AltGr: types characters on European layouts
    MOD_META = 16,
};

// Keys that only modify or compose (modifiers, dead keys and the keys of an
// input method composing): the character they lead to arrives as text. The
// page leaves them to the browser (its constants.js is made from this).
inline constexpr std::array<std::string_view, 16> NON_KEY_NAMES = {
    "Shift",    "Control", "Alt",        "AltGraph", "Meta", "OS",      "Super",        "Hyper",
    "CapsLock", "NumLock", "ScrollLock", "Fn",       "Dead", "Process", "Unidentified", "Compose",
};

// The key a keydown gives, from the event's `key` ("Enter", "a", "F5") and
// `code` ("KeyA", the key's place on the keyboard). Nothing for modifier
// keys, dead keys and keys whose character arrives as text.
std::optional<Key> key_for_keydown(std::string_view key, std::string_view code, unsigned modifiers);

// The keys a text input (UTF-8) types: each character's code page 437
// byte, or an unsupported key (the beep) for a character the code page does
// not have. A line break is Enter.
std::vector<Key> keys_for_typed_text(std::string_view utf8);

}  // namespace matka
