// Window events made from the fuzzer's bytes, through the window's key map
// as the window takes them: key presses and releases with any modifiers,
// text events with any bytes, the close box. Every key must be one the
// tables give or a refusal; a glyph is a byte below 32 (Alt and the number
// pad); the end of input comes only from closing the window.
//
// The input, one event at a time: a byte for the kind, then its fields.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontends/window/key_map.h"

namespace {

using matka::Key;
using matka::KeyCode;

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::array<SDL_Keycode, 40> SYMS = {
    SDLK_a,       SDLK_c,        SDLK_z,        SDLK_1,       SDLK_0,        SDLK_MINUS,    SDLK_EQUALS,
    SDLK_RETURN,  SDLK_KP_ENTER, SDLK_ESCAPE,   SDLK_TAB,     SDLK_BACKSPACE, SDLK_DELETE,  SDLK_INSERT,
    SDLK_HOME,    SDLK_END,      SDLK_LEFT,     SDLK_RIGHT,   SDLK_UP,       SDLK_DOWN,     SDLK_PAGEUP,
    SDLK_PAGEDOWN, SDLK_F1,      SDLK_F12,      SDLK_KP_0,    SDLK_KP_1,     SDLK_KP_3,     SDLK_KP_9,
    SDLK_LALT,    SDLK_RALT,     SDLK_LCTRL,    SDLK_LSHIFT,  SDLK_PAUSE,    SDLK_SPACE,    SDLK_BACKSLASH,
    SDLK_RIGHTBRACKET, SDLK_t,   SDLK_k,        SDLK_CAPSLOCK, SDLK_SCROLLLOCK,
};

struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool left() const { return at < size; }
    std::uint8_t next() { return at < size ? data[at++] : 0; }
};

SDL_Event next_event(Bytes& in, bool& closes) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    closes = false;
    switch (in.next() % 5) {
        case 0:
        case 1: {
            event.type = in.next() % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.keysym.sym = SYMS[in.next() % SYMS.size()];
            event.key.keysym.scancode = SDL_SCANCODE_UNKNOWN;
            event.key.keysym.mod = static_cast<Uint16>(in.next() | (in.next() << 8));
            event.key.repeat = in.next() % 4 == 0 ? 1 : 0;
            break;
        }
        case 2: {
            event.type = SDL_TEXTINPUT;
            std::size_t length = static_cast<std::size_t>(in.next()) % (SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
            for (std::size_t i = 0; i < length && in.left(); ++i) {
                char c = static_cast<char>(in.next());
                event.text.text[i] = c == '\0' ? 'x' : c;
            }
            break;
        }
        case 3:
            event.type = SDL_WINDOWEVENT;
            event.window.event = static_cast<Uint8>(in.next() % 16);
            closes = event.window.event == SDL_WINDOWEVENT_CLOSE;
            break;
        default:
            event.type = in.next() % 8 == 0 ? SDL_QUIT : SDL_MOUSEMOTION;
            closes = event.type == SDL_QUIT;
            break;
    }
    return event;
}

void check_key(Key key, bool closes) {
    check(key.code <= KeyCode::end_of_input);
    check((key.code == KeyCode::end_of_input) == closes);
    if (key.code == KeyCode::glyph) check(key.byte >= 1 && key.byte < 0x20);
    if (key.code == KeyCode::alt) {
        char c = static_cast<char>(key.byte);
        check((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '=');
    }
    if (key.code == KeyCode::function || key.code == KeyCode::modified_function)
        check(key.byte >= 1 && key.byte <= 12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    matka::KeyDecoder decoder;
    Bytes in{data, size};
    while (in.left()) {
        bool closes = false;
        SDL_Event event = next_event(in, closes);
        std::vector<Key> keys = decoder.decode(event);
        check(keys.size() <= SDL_TEXTINPUTEVENT_TEXT_SIZE);
        for (Key key : keys) check_key(key, closes);
        (void)matka::is_fullscreen_toggle(event);
    }
    return 0;
}
