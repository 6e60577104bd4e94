/*
 * Turns SDL events into the console's keys, using the pure lookups at the top and the state that
 * KeyDecoder holds. key_for_press tries modifiers, function keys, Pause, the number pad, editing
 * keys, moving keys and printable keys in turn, and the first match decides. An empty result means
 * the press gives no key, often because a text event will bring the character. decode sends
 * presses through key_for_press and text events through keys_for_text, and remembers whether a
 * press was already taken so that its text is dropped. It must therefore see events in the order
 * SDL delivers them.
 */
#include "frontends/window/key_map.h"

#include "console/codec.h"
#include "console/key_table.h"

namespace matka {

namespace {

// The lock keys count here too. Besides giving no key, a key listed here leaves a half-typed Alt
// code alone in decode, where other presses reset its digit count.
bool is_modifier_key(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL:
        case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI:
        case SDLK_MODE: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR: case SDLK_SCROLLLOCK:
            return true;
        default:
            return false;
    }
}

// -1 marks any other key, since 0 is a real digit; callers test for >= 0.
int keypad_digit(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_KP_0: return 0;
        case SDLK_KP_1: return 1;
        case SDLK_KP_2: return 2;
        case SDLK_KP_3: return 3;
        case SDLK_KP_4: return 4;
        case SDLK_KP_5: return 5;
        case SDLK_KP_6: return 6;
        case SDLK_KP_7: return 7;
        case SDLK_KP_8: return 8;
        case SDLK_KP_9: return 9;
        default: return -1;
    }
}

// With Num Lock off the number pad is the PC's second set of moving keys.
SDL_Keycode keypad_as_moving_key(SDL_Keycode sym) {
    // Keypad 5 has no moving key and comes back unchanged, so moving_key_for finds nothing and the
    // press gives no key.
    switch (sym) {
        case SDLK_KP_7: return SDLK_HOME;
        case SDLK_KP_8: return SDLK_UP;
        case SDLK_KP_9: return SDLK_PAGEUP;
        case SDLK_KP_4: return SDLK_LEFT;
        case SDLK_KP_6: return SDLK_RIGHT;
        case SDLK_KP_1: return SDLK_END;
        case SDLK_KP_2: return SDLK_DOWN;
        case SDLK_KP_3: return SDLK_PAGEDOWN;
        case SDLK_KP_0: return SDLK_INSERT;
        case SDLK_KP_PERIOD: return SDLK_DELETE;
        default: return sym;
    }
}

// The moving keys by their SDL names.
std::optional<MovingKey> moving_key_of(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_INSERT: return MovingKey::insert;
        case SDLK_DELETE: return MovingKey::delete_key;
        case SDLK_HOME: return MovingKey::home;
        case SDLK_END: return MovingKey::end;
        case SDLK_LEFT: return MovingKey::left;
        case SDLK_RIGHT: return MovingKey::right;
        case SDLK_UP: return MovingKey::up;
        case SDLK_DOWN: return MovingKey::down;
        case SDLK_PAGEUP: return MovingKey::page_up;
        case SDLK_PAGEDOWN: return MovingKey::page_down;
        default: return std::nullopt;
    }
}

std::optional<Key> moving_key_for(SDL_Keycode sym, bool ctrl) {
    if (auto key = moving_key_of(sym)) return moving_key(*key, ctrl);
    return std::nullopt;
}

// What a printable key stands for with Ctrl or Alt: the letter from the
// layout or, on layouts without Latin letters, from its place on the
// keyboard; otherwise the character the key types.
char32_t stands_for(SDL_Keycode sym, SDL_Scancode scancode) {
    // SDL names letter keys by their small letter even with Shift held, so the result is lower
    // case here and in the next case.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<char32_t>(sym);
    // SDL numbers the letter places in alphabetical order. On a Cyrillic layout the key in the
    // place of C is A + 2, which gives 'c', so Ctrl+C still works by position.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<char32_t>('a' + (scancode - SDL_SCANCODE_A));
    return static_cast<char32_t>(sym);
}

}  // namespace

std::optional<Key> key_for_press(SDL_Keycode sym, SDL_Scancode scancode, Uint16 modifiers) {
    bool shift = modifiers & KMOD_SHIFT;
    bool ctrl = modifiers & KMOD_CTRL;
    bool any_alt = modifiers & KMOD_ALT;
    // Right Alt is AltGr on most European layouts: it types characters, so
    // only left Alt makes Alt keys of printable keys.
    bool alt_gr = modifiers & (KMOD_RALT | KMOD_MODE);
    bool left_alt = modifiers & KMOD_LALT;

    // This comes first so that holding Ctrl, Shift or Alt down does not reach the unsupported key
    // at the end.
    if (is_modifier_key(sym)) return std::nullopt;

    // SDL numbers F1 to F12 in one unbroken run: F5 gives F5 - F1 + 1 = 5. Shift, Ctrl and either
    // Alt fold into a single flag, so function_key is not told which was held.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return function_key(static_cast<int>(sym - SDLK_F1 + 1), shift || ctrl || any_alt);
    }
    // Pause is known by its name or by its place, so a layout that names the key differently still
    // reaches ctrl_break with Ctrl.
    if (sym == SDLK_PAUSE || scancode == SDL_SCANCODE_PAUSE)
        return Key::of(ctrl ? KeyCode::ctrl_break : KeyCode::unsupported);

    bool keypad_moves = !(modifiers & KMOD_NUM);
    // With Num Lock off the pad moves, and Ctrl is passed on to the moving key. With it on, a
    // plain digit or point must give nothing here, or it would be typed twice, once now and once
    // from its text event.
    if (keypad_digit(sym) >= 0 || sym == SDLK_KP_PERIOD) {
        if (keypad_moves) return moving_key_for(keypad_as_moving_key(sym), ctrl);
        if (ctrl || left_alt) return Key::of(KeyCode::unsupported);
        return std::nullopt;  // the digit comes as text
    }
    // These four type the same character whatever Num Lock says, so only Ctrl and left Alt matter.
    if (sym == SDLK_KP_DIVIDE || sym == SDLK_KP_MULTIPLY || sym == SDLK_KP_MINUS || sym == SDLK_KP_PLUS) {
        if (ctrl || left_alt) return Key::of(KeyCode::unsupported);
        return std::nullopt;
    }

    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (any_alt) return std::nullopt;  // Alt+Enter belongs to the window
            return Key::of(ctrl ? KeyCode::ctrl_enter : KeyCode::enter);
        case SDLK_BACKSPACE: return Key::of(KeyCode::backspace);
        case SDLK_TAB: return Key::of(shift ? KeyCode::shift_tab : KeyCode::tab);
        case SDLK_ESCAPE: return Key::of(KeyCode::escape);
        default: break;
    }
    // Must stay ahead of the printable test: SDL's arrow and paging keys carry the scancode bit,
    // fail that test and would end as unsupported.
    if (auto moving = moving_key_for(sym, ctrl)) return moving;

    // Keys that type characters: a code point below SDL's scancode range.
    bool printable = sym >= 0x20 && !(sym & SDLK_SCANCODE_MASK) && sym != SDLK_DELETE;
    if (printable) {
        // The AltGr character arrives as text. This holds even with Ctrl set, as Windows reports
        // AltGr as Ctrl plus right Alt.
        if (alt_gr) return std::nullopt;
        // One character serves for both the Ctrl and the Alt meaning; printable_key gets it twice.
        char32_t key = stands_for(sym, scancode);
        return printable_key(ctrl, left_alt, key, key);
    }
    return Key::of(KeyCode::unsupported);
}

std::vector<Key> keys_for_text(std::string_view utf8) {
    std::vector<Key> keys;
    decode_utf8(utf8, [&](char32_t c) {
        if (c < 0x20 || c == 0x7F) return;  // control characters come as key presses
        keys.push_back(typed_key(c));
    });
    return keys;
}

// Repeats are refused so that holding Alt+Enter does not flip the window back and forth. Either
// Alt counts.
bool is_fullscreen_toggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    SDL_Keycode sym = event.key.keysym.sym;
    return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
}

// Returns at most one key for a press, a release or a close, but a text event may give several.
std::vector<Key> KeyDecoder::decode(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return {Key::of(KeyCode::end_of_input)};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return {Key::of(KeyCode::end_of_input)};
            return {};
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = event.key.keysym;
            // A press taken as a Ctrl or Alt key may bring no text at all. Clearing the flag at
            // every new press keeps it from eating the text of a later key.
            swallow_text_ = false;
            // Either Alt starts a new code, dropping whatever an earlier one left.
            if (k.sym == SDLK_LALT || k.sym == SDLK_RALT) {
                alt_code_ = 0;
                alt_digits_ = 0;
                return {};
            }
            // Digits build the code from the left: 3, 2, 1 gives 3, then 32, then 321 % 256 = 65,
            // which is 'A' when Alt is released. This runs before key_for_press, so Alt with the
            // pad never acts as a moving key, whatever Num Lock says.
            if (int digit = keypad_digit(k.sym); digit >= 0 && (k.mod & KMOD_ALT)) {
                // The PC keeps the code modulo 256.
                alt_code_ = (alt_code_ * 10 + digit) % 256;
                ++alt_digits_;
                swallow_text_ = true;
                return {};
            }
            // With the count at zero, releasing Alt types nothing.
            if (!is_modifier_key(k.sym)) alt_digits_ = 0;
            std::optional<Key> key = key_for_press(k.sym, k.scancode, k.mod);
            // Alt+X or Ctrl+X has now given its key, so a text event for the same press would type
            // an extra character. AltGr is left out because there the text is the character
            // wanted.
            if (key && (k.mod & (KMOD_CTRL | KMOD_LALT)) && !(k.mod & (KMOD_RALT | KMOD_MODE)))
                swallow_text_ = true;
            if (key) return {*key};
            return {};
        }
        case SDL_KEYUP: {
            SDL_Keycode sym = event.key.keysym.sym;
            // The digit count tells a finished code from a plain tap of Alt, which the code's
            // value cannot, as 0 and 256 both leave 0.
            if ((sym == SDLK_LALT || sym == SDLK_RALT) && alt_digits_ > 0) {
                int code = alt_code_;
                alt_code_ = 0;
                alt_digits_ = 0;
                // Alt+0 types nothing, as on the PC. Every other code is a
                // printable character: below 32 its glyph, not a Ctrl key.
                if (code != 0) return {code < 0x20 ? Key::glyph(static_cast<std::uint8_t>(code))
                                                   : Key::typed(static_cast<std::uint8_t>(code))};
            }
            return {};
        }
        case SDL_TEXTINPUT:
            // One press drops at most one text event; the flag clears itself here.
            if (swallow_text_) {
                swallow_text_ = false;
                return {};
            }
            return keys_for_text(event.text.text);
        default:
            return {};
    }
}

}  // namespace matka
