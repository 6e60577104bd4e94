// What a terminal can send, through the terminal front end's decoder: the
// bytes curses hands over with the keys it matched and the pauses between
// bursts (TerminalKeyDecoder; the same bytes from a pipe are the
// line_reader target's). Every key produced must be one the tables give (a named
// key, a typed byte, Alt with a letter, a digit, - or =, a function key 1 to
// 12) or a refusal, never the end of input; a few keys per event at most, in
// constant stack: no input may grow it.
//
// The input: 0xFD is a pause, 0xFE followed by a byte is a key curses
// matched (one of KEYS), any other byte is itself.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frontends/terminal/key_decoding.h"

namespace {

using matka::Key;
using matka::KeyCode;

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::array<Key, 8> KEYS = {
    Key::of(KeyCode::left),         Key::of(KeyCode::function, 5),   Key::of(KeyCode::modified_function, 12),
    Key::of(KeyCode::enter),        Key::of(KeyCode::ctrl_end),      Key::of(KeyCode::unsupported),
    Key::of(KeyCode::shift_tab),    Key::of(KeyCode::delete_key),
};

void check_key(Key key) {
    check(key.code < KeyCode::end_of_input);
    check(key.code != KeyCode::glyph);  // only the window's Alt+number pad types glyphs
    if (key.code == KeyCode::alt) {
        char c = static_cast<char>(key.byte);
        check((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '=');
    }
    if (key.code == KeyCode::function || key.code == KeyCode::modified_function)
        check(key.byte >= 1 && key.byte <= 12);
    if (key.code != KeyCode::character && key.code != KeyCode::alt && key.code != KeyCode::function &&
        key.code != KeyCode::modified_function)
        check(key.byte == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    matka::TerminalKeyDecoder terminal;
    std::vector<Key> keys;
    std::size_t events = 0;
    for (std::size_t i = 0; i < size; ++i, ++events) {
        if (data[i] == 0xFD) {
            terminal.pause(keys);
        } else if (data[i] == 0xFE && i + 1 < size) {
            terminal.feed_key(KEYS[data[++i] % KEYS.size()], keys);
        } else {
            terminal.feed_byte(data[i], keys);
        }
    }
    terminal.pause(keys);
    check(keys.size() <= 3 * (events + 1));
    for (Key key : keys) check_key(key);
    return 0;
}
