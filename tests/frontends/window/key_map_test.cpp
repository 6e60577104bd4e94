// Window key events in, the console's named keys out.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

#include "console/line_editor.h"
#include "frontends/window/key_map.h"

namespace matka {
namespace {

// Builds a key event by hand, so the tests need no window and no SDL event loop. The event starts
// zeroed, which leaves fields not set here, such as the repeat flag, at 0: a press counts as a
// fresh one. The state is derived from the type, so the two cannot disagree.
SDL_Event key_event(Uint32 type, SDL_Keycode sym, Uint16 mod, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose members begin with the type, so this names the same storage as
    // e.type.
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = scancode;
    return e;
}
SDL_Event down(SDL_Keycode sym, Uint16 mod = KMOD_NONE, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    return key_event(SDL_KEYDOWN, sym, mod, scancode);
}
SDL_Event up(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return key_event(SDL_KEYUP, sym, mod, SDL_SCANCODE_UNKNOWN); }
// Builds the event SDL sends for typed text. The buffer starts zeroed and at most its size less
// one is copied, so the text ends in a zero byte even when the input is too long; such input is
// cut, possibly inside a UTF-8 character.
SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// Feeds the events in order to one decoder, because what an event means can depend on the one
// before it: the text after Ctrl+C must be dropped, the text after a plain key must not. Each call
// starts a new decoder, so nothing carries over between expectations. An event may give no key,
// one or several; they are joined in order.
std::vector<Key> decode_all(std::initializer_list<SDL_Event> events) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const SDL_Event& e : events)
        for (Key k : decoder.decode(e)) keys.push_back(k);
    return keys;
}

// The byte stays 0 for keys that need no more than their code; function keys put their number
// there and Alt keys their character.
Key named(KeyCode code, std::uint8_t byte = 0) { return Key::of(code, byte); }

// Asks key_for_press directly, without a decoder. An empty result means the press itself gives no
// key, for instance because its text will follow; KeyCode::unsupported is a real key that reaches
// the editor. The table keeps the two apart.
TEST(KeyMap, PressesGiveTheEditorsKeys) {
    // Num Lock is part of the modifier state but must not count as a held modifier: F12 with it is
    // still function 12, not modified_function.
    constexpr Uint16 NUM = KMOD_NUM;
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::optional<Key> key;
        // Last and with a default, so that rows can leave it out. Only the row with sym 0x0441
        // sets it: that sym is no Latin letter, so the 0x03 has to come from the scancode.
        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    } cases[] = {
        {SDLK_RETURN, KMOD_NONE, named(KeyCode::enter)},
        {SDLK_KP_ENTER, NUM, named(KeyCode::enter)},
        {SDLK_RETURN, KMOD_LCTRL, named(KeyCode::ctrl_enter)},
        {SDLK_BACKSPACE, KMOD_NONE, named(KeyCode::backspace)},
        {SDLK_DELETE, KMOD_NONE, named(KeyCode::delete_key)},
        {SDLK_INSERT, KMOD_NONE, named(KeyCode::insert)},
        {SDLK_HOME, KMOD_NONE, named(KeyCode::home)},
        {SDLK_END, KMOD_NONE, named(KeyCode::end)},
        {SDLK_LEFT, KMOD_NONE, named(KeyCode::left)},
        {SDLK_RIGHT, KMOD_NONE, named(KeyCode::right)},
        {SDLK_LEFT, KMOD_RCTRL, named(KeyCode::ctrl_left)},
        {SDLK_RIGHT, KMOD_LCTRL, named(KeyCode::ctrl_right)},
        {SDLK_END, KMOD_LCTRL, named(KeyCode::ctrl_end)},
        {SDLK_HOME, KMOD_LCTRL, named(KeyCode::ctrl_home)},
        {SDLK_ESCAPE, KMOD_NONE, named(KeyCode::escape)},
        {SDLK_TAB, KMOD_NONE, named(KeyCode::tab)},
        {SDLK_TAB, KMOD_LSHIFT, named(KeyCode::shift_tab)},
        {SDLK_UP, KMOD_NONE, named(KeyCode::up)},
        {SDLK_DOWN, KMOD_NONE, named(KeyCode::down)},
        {SDLK_PAGEUP, KMOD_NONE, named(KeyCode::page_up)},
        {SDLK_PAGEDOWN, KMOD_NONE, named(KeyCode::page_down)},
        {SDLK_PAGEUP, KMOD_LCTRL, named(KeyCode::ctrl_page_up)},
        {SDLK_PAGEDOWN, KMOD_LCTRL, named(KeyCode::ctrl_page_down)},
        // Ctrl with letters types their control characters.
        {SDLK_a, KMOD_LCTRL, Key::typed(0x01)},
        {SDLK_c, KMOD_LCTRL, Key::typed(0x03)},
        {SDLK_h, KMOD_RCTRL, Key::typed(0x08)},
        {SDLK_t, KMOD_LCTRL | KMOD_LSHIFT, Key::typed(0x14)},
        {SDLK_z, KMOD_LCTRL, Key::typed(0x1A)},
        {SDLK_BACKSLASH, KMOD_LCTRL, Key::typed(0x1C)},
        {SDLK_RIGHTBRACKET, KMOD_LCTRL, Key::typed(0x1D)},
        {SDLK_6, KMOD_LCTRL, Key::typed(0x1E)},
        {SDLK_MINUS, KMOD_LCTRL, Key::typed(0x1F)},
        {SDLK_LEFTBRACKET, KMOD_LCTRL, named(KeyCode::escape)},
        {SDLK_1, KMOD_LCTRL, named(KeyCode::unsupported)},
        // A layout without Latin letters: Ctrl+C by the key's place.
        {0x0441, KMOD_LCTRL, Key::typed(0x03), SDL_SCANCODE_C},
        {SDLK_PAUSE, KMOD_LCTRL, named(KeyCode::ctrl_break)},
        {SDLK_PAUSE, KMOD_NONE, named(KeyCode::unsupported)},
        {SDLK_F1, KMOD_NONE, named(KeyCode::function, 1)},
        {SDLK_F12, NUM, named(KeyCode::function, 12)},
        {SDLK_F5, KMOD_LSHIFT, named(KeyCode::modified_function, 5)},
        {SDLK_F2, KMOD_RCTRL, named(KeyCode::modified_function, 2)},
        {SDLK_F10, KMOD_LALT, named(KeyCode::modified_function, 10)},
        {SDLK_x, KMOD_LALT, named(KeyCode::alt, 'x')},
        {SDLK_0, KMOD_LALT, named(KeyCode::alt, '0')},
        {SDLK_MINUS, KMOD_LALT, named(KeyCode::alt, '-')},
        {SDLK_EQUALS, KMOD_LALT, named(KeyCode::alt, '=')},
        {SDLK_COMMA, KMOD_LALT, named(KeyCode::unsupported)},
        // Number pad with Num Lock off: the moving keys.
        {SDLK_KP_4, KMOD_NONE, named(KeyCode::left)},
        {SDLK_KP_6, KMOD_LCTRL, named(KeyCode::ctrl_right)},
        {SDLK_KP_7, KMOD_NONE, named(KeyCode::home)},
        {SDLK_KP_1, KMOD_NONE, named(KeyCode::end)},
        {SDLK_KP_0, KMOD_NONE, named(KeyCode::insert)},
        {SDLK_KP_PERIOD, KMOD_NONE, named(KeyCode::delete_key)},
        // Keys whose character comes as text, and modifiers alone.
        {SDLK_a, KMOD_NONE, std::nullopt},
        {SDLK_a, KMOD_LSHIFT, std::nullopt},
        {0xE4, KMOD_NONE, std::nullopt},   // the Finnish ä key
        {SDLK_2, KMOD_RALT, std::nullopt},  // AltGr+2 types @ on a Finnish layout
        {SDLK_SPACE, KMOD_NONE, std::nullopt},
        {SDLK_KP_5, NUM, std::nullopt},
        {SDLK_KP_PLUS, NUM, std::nullopt},
        {SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
        {SDLK_LCTRL, KMOD_LCTRL, std::nullopt},
        {SDLK_CAPSLOCK, KMOD_NONE, std::nullopt},
        // Keys the editor has no use for.
        {SDLK_PRINTSCREEN, KMOD_NONE, named(KeyCode::unsupported)},
        {SDLK_APPLICATION, KMOD_NONE, named(KeyCode::unsupported)},
        {SDLK_F13, KMOD_NONE, named(KeyCode::unsupported)},
    };
    for (const Case& c : cases) {
        std::optional<Key> got = key_for_press(c.sym, c.scancode, c.mod);
        EXPECT_EQ(got.has_value(), c.key.has_value()) << "sym " << c.sym << " mod " << c.mod;
        // The check above does not stop the test, so both must hold a key before either is read.
        // Where both are empty, that check alone decides the row.
        if (got && c.key) {
            EXPECT_EQ(*got, *c.key) << "sym " << c.sym << " mod " << c.mod << ": got code "
                                    << int(got->code) << " byte " << int(got->byte);
        }
    }
}

// Each character gives one key, however many UTF-8 bytes it takes: ä is two bytes in and the
// single byte 0x84 out. A character without a code page 437 form gives an unsupported key instead
// of vanishing.
TEST(KeyMap, TextTypesCodePage437Bytes) {
    struct Case {
        const char* utf8;
        std::vector<Key> keys;
    } cases[] = {
        {"a", {Key::typed('a')}},
        {"7", {Key::typed('7')}},
        {" ", {Key::typed(' ')}},
        {"ä", {Key::typed(0x84)}},
        {"ö", {Key::typed(0x94)}},
        {"Ä", {Key::typed(0x8E)}},
        {"Ö", {Key::typed(0x99)}},
        {"é", {Key::typed(0x82)}},
        {"£", {Key::typed(0x9C)}},
        {"€", {named(KeyCode::unsupported)}},   // no code page 437 form
        {"õ", {named(KeyCode::unsupported)}},
        {"ab", {Key::typed('a'), Key::typed('b')}},
    };
    for (const Case& c : cases) EXPECT_EQ(keys_for_text(c.utf8), c.keys) << c.utf8;
}

// Runs presses and texts together through the decoder, since either one may supply the key and the
// other must then stay silent.
TEST(KeyMap, EachKeyGivesItsCharacterOnce) {
    // A plain key press comes with its text; the text types it.
    EXPECT_EQ(decode_all({down(SDLK_a), text("a"), up(SDLK_a)}), std::vector<Key>{Key::typed('a')});
    // 0xE4 and 0xF6 are keycodes, not the bytes typed; 0x84 and 0x94 come from the text events.
    EXPECT_EQ(decode_all({down(0xE4), text("ä"), down(0xF6), text("ö")}),
              (std::vector<Key>{Key::typed(0x84), Key::typed(0x94)}));
    // Ctrl and Alt keys do not also type their letter, whatever text follows.
    EXPECT_EQ(decode_all({down(SDLK_c, KMOD_LCTRL), text("c")}), std::vector<Key>{Key::typed(0x03)});
    // The x after Alt+x is dropped, but the dropping must end with the next press, or the plain b
    // would be lost too.
    EXPECT_EQ(decode_all({down(SDLK_x, KMOD_LALT), text("x"), down(SDLK_b), text("b")}),
              (std::vector<Key>{named(KeyCode::alt, 'x'), Key::typed('b')}));
    // AltGr types what the layout gives.
    EXPECT_EQ(decode_all({down(SDLK_2, KMOD_RALT), text("@")}), std::vector<Key>{Key::typed('@')});
    // Ctrl+Break and Ctrl+C.
    EXPECT_EQ(decode_all({down(SDLK_PAUSE, KMOD_LCTRL)}), std::vector<Key>{named(KeyCode::ctrl_break)});
    // Keys typed quickly stay in order.
    EXPECT_EQ(decode_all({down(SDLK_1), text("1"), down(SDLK_RETURN), down(SDLK_2), text("2"), down(SDLK_RETURN)}),
              (std::vector<Key>{Key::typed('1'), named(KeyCode::enter), Key::typed('2'), named(KeyCode::enter)}));
}

// Left Alt held while `digits` are typed on the number pad.
std::vector<Key> alt_code(std::initializer_list<SDL_Keycode> digits, Uint16 lock) {
    // One decoder for the whole sequence, as the code builds up over several events until Alt is
    // released.
    KeyDecoder decoder;
    std::vector<Key> keys;
    auto take = [&](const SDL_Event& e) {
        // Keys are gathered after every event, not just at the end, so a digit that wrongly moved
        // the cursor or typed itself would show as an extra key.
        for (Key k : decoder.decode(e)) keys.push_back(k);
    };
    take(down(SDLK_LALT, KMOD_LALT | lock));
    for (SDL_Keycode d : digits) {
        take(down(d, KMOD_LALT | lock));
        // The lock is KMOD_NUM or 0, so this text comes only with Num Lock on. It is the same "1"
        // for any digit; if let through, it would spoil the expected result.
        if (lock) take(text("1"));  // what some systems send along; never typed
        take(up(d, KMOD_LALT | lock));
    }
    // Alt is no longer among the modifiers when its release arrives. This is the event that
    // completes the code.
    take(up(SDLK_LALT, lock));
    return keys;
}

// Codes 1 to 31 too type their glyph (Alt+3 the heart, Alt+13 the note),
// never the Ctrl key of the same byte (Ctrl+C, Enter, Esc).
TEST(KeyMap, AltWithTheNumberPadTypesCodesBelow32AsTheirGlyphs) {
    // Indexed by digit. SDL numbers the pad keys from 1 to 9 with 0 after them, so adding the
    // digit to SDLK_KP_0 would give wrong keys.
    constexpr SDL_Keycode PAD[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                   SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
    for (int code = 1; code < 32; ++code) {
        // Codes below 10 are typed as one digit, the others as tens and units: 27 is PAD[2], then
        // PAD[7].
        std::vector<Key> keys = code < 10 ? alt_code({PAD[code]}, KMOD_NUM) : alt_code({PAD[code / 10], PAD[code % 10]}, KMOD_NUM);
        // Must stop the test here, because keys[0] is read next and would not exist in an empty
        // result.
        ASSERT_EQ(keys.size(), 1u) << code;
        EXPECT_EQ(keys[0].byte, code);
        // The byte alone proves too little: 3 is also the byte of Ctrl+C. The editor must take the
        // key as a character to type.
        EXPECT_EQ(action_for(keys[0]), EditAction::type) << code;
    }
}

TEST(KeyMap, AltWithTheNumberPadTypesTheByteOfTheCode) {
    EXPECT_EQ(alt_code({SDLK_KP_1, SDLK_KP_3, SDLK_KP_2}, KMOD_NUM), std::vector<Key>{Key::typed(0x84)});  // ä
    // With Num Lock off, pad 4 alone is the left arrow; while Alt is held it still counts as a
    // digit.
    EXPECT_EQ(alt_code({SDLK_KP_1, SDLK_KP_4, SDLK_KP_8}, KMOD_NONE), std::vector<Key>{Key::typed(0x94)});  // ö
    EXPECT_EQ(alt_code({SDLK_KP_6, SDLK_KP_5}, KMOD_NUM), std::vector<Key>{Key::typed('A')});
    // The code wraps at 256: 321 - 256 = 65, the letter A.
    EXPECT_EQ(alt_code({SDLK_KP_3, SDLK_KP_2, SDLK_KP_1}, KMOD_NUM), std::vector<Key>{Key::typed(65)});  // 321 mod 256
    // A code of 0 types nothing, and neither does Alt pressed and released without digits, as the
    // next line checks.
    EXPECT_EQ(alt_code({SDLK_KP_0}, KMOD_NUM), std::vector<Key>{});
    EXPECT_EQ(alt_code({}, KMOD_NUM), std::vector<Key>{});
}

// SDL can report the end either as a quit of the program or as the closing of one window; both
// must reach the console as the same key. Each is decoded alone, so neither relies on the other.
TEST(KeyMap, ClosingTheWindowEndsTheInput) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(decode_all({quit}), std::vector<Key>{named(KeyCode::end_of_input)});
    EXPECT_EQ(decode_all({close}), std::vector<Key>{named(KeyCode::end_of_input)});
}

// Either Alt key and either Enter key will do, but only on the press: counting the release as well
// would toggle twice for one keystroke.
TEST(KeyMap, AltEnterTogglesFullScreen) {
    EXPECT_TRUE(is_fullscreen_toggle(down(SDLK_RETURN, KMOD_LALT)));
    EXPECT_TRUE(is_fullscreen_toggle(down(SDLK_KP_ENTER, KMOD_RALT)));
    EXPECT_FALSE(is_fullscreen_toggle(down(SDLK_RETURN)));
    EXPECT_FALSE(is_fullscreen_toggle(up(SDLK_RETURN, KMOD_LALT)));
    // The decoder must swallow the combination, or the editor would also receive an Enter.
    EXPECT_EQ(decode_all({down(SDLK_RETURN, KMOD_LALT)}), std::vector<Key>{});
}

}  // namespace
}  // namespace matka
