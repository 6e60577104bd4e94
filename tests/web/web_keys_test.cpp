// The browser's key names -> the console's keys: the cases a real browser in
// the tests cannot press (another layout, AltGr, Ctrl+Pause) and the rules
// that decide what is a key and what comes as text.
#include "frontends/web/web_keys.h"

#include <gtest/gtest.h>

namespace matka {
namespace {

struct Press {
    const char* key;
    const char* code;
    unsigned modifiers;
    std::optional<Key> expected;
};

const Press PRESSES[] = {
    {"Enter", "Enter", 0, Key::of(KeyCode::enter)},
    {"Enter", "NumpadEnter", MOD_CTRL, Key::of(KeyCode::ctrl_enter)},
    {"Tab", "Tab", MOD_SHIFT, Key::of(KeyCode::shift_tab)},
    {"F1", "F1", 0, Key::of(KeyCode::function, 1)},
    {"F12", "F12", MOD_ALT, Key::of(KeyCode::modified_function, 12)},
    {"Home", "Numpad7", MOD_CTRL, Key::of(KeyCode::ctrl_home)},  // the number pad without Num Lock
    {"ArrowRight", "ArrowRight", MOD_CTRL, Key::of(KeyCode::ctrl_right)},
    {"End", "End", MOD_CTRL, Key::of(KeyCode::ctrl_end)},
    {"Cancel", "Pause", MOD_CTRL, Key::of(KeyCode::ctrl_break)},  // Ctrl+Pause
    {"Pause", "Pause", 0, Key::of(KeyCode::unsupported)},
    {"c", "KeyC", MOD_CTRL, Key::typed(3)},
    {"C", "KeyC", MOD_CTRL | MOD_SHIFT, Key::typed(3)},
    {"с", "KeyC", MOD_CTRL, Key::typed(3)},  // a Cyrillic layout: the key's place decides
    {"[", "BracketLeft", MOD_CTRL, Key::of(KeyCode::escape)},
    {"t", "KeyT", MOD_ALT, Key::typed(0x14)},  // Alt+T stands in for Ctrl+T
    {"w", "KeyW", MOD_ALT, Key::typed(0x17)},  // Alt+W for Ctrl+W
    {"V", "KeyV", MOD_ALT | MOD_SHIFT, Key::typed(0x16)},  // Alt+V for Ctrl+V
    {"x", "KeyX", MOD_ALT, Key::of(KeyCode::alt, 'x')},
    {"1", "Digit1", MOD_ALT, Key::of(KeyCode::alt, '1')},
    {"x", "KeyX", MOD_CTRL | MOD_ALT, Key::of(KeyCode::unsupported)},
    {"a", "KeyA", 0, std::nullopt},                                    // comes as text
    {"ä", "Quote", MOD_SHIFT, std::nullopt},
    {"€", "KeyE", MOD_CTRL | MOD_ALT | MOD_ALT_GRAPH, std::nullopt},  // AltGr as Ctrl+Alt: text
    {"Dead", "BracketRight", 0, std::nullopt},
    {"Process", "KeyA", 0, std::nullopt},  // an input method composing
    {"Shift", "ShiftLeft", MOD_SHIFT, std::nullopt},
    {"ArrowUp", "ArrowUp", 0, Key::of(KeyCode::up)},
    {"AudioVolumeUp", "AudioVolumeUp", 0, Key::of(KeyCode::unsupported)},
};

TEST(WebKeys, KeydownsGiveTheKeysOfTheKeyTable) {
    for (const Press& press : PRESSES) {
        std::optional<Key> got = key_for_keydown(press.key, press.code, press.modifiers);
        EXPECT_EQ(got, press.expected) << press.key << " " << press.code << " modifiers " << press.modifiers;
    }
}

TEST(WebKeys, TypedTextIsCodePage437WithRefusalsAndEnter) {
    std::vector<Key> keys = keys_for_typed_text("aä€\n\xff");
    std::vector<Key> expected = {Key::typed('a'), Key::typed(0x84), Key::of(KeyCode::unsupported),
                                 Key::of(KeyCode::enter), Key::of(KeyCode::unsupported)};
    EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace matka
