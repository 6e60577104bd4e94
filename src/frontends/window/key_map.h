// Window key events -> the console's named keys. Editing keys come from key
// presses, typed characters only from text events (so the keyboard layout
// decides what a key types and no character arrives twice). The mapping is
// pure; KeyDecoder adds the little state that Alt with the number pad and
// the pairing of presses with their text need.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace matka {

// The key a press gives. Nothing for modifier keys and for keys whose
// character arrives as a text event.
std::optional<Key> key_for_press(SDL_Keycode sym, SDL_Scancode scancode, Uint16 modifiers);

// The keys a text event (UTF-8) types: each character's code page 437 byte,
// or an unsupported key for a character the code page does not have.
std::vector<Key> keys_for_text(std::string_view utf8);

// Alt+Enter switches between the window and full screen.
bool is_fullscreen_toggle(const SDL_Event& event);

class KeyDecoder {
public:
    // The keys one event gives, in order; closing the window gives
    // end_of_input.
    std::vector<Key> decode(const SDL_Event& event);

private:
    // Alt held with digits typed on the number pad: the byte being built.
    int alt_code_ = 0;
    int alt_digits_ = 0;
    // The last press was taken as a Ctrl or Alt key (or an Alt+number pad
    // digit); a text event it brings along is not typed.
    bool swallow_text_ = false;
};

}  // namespace matka
