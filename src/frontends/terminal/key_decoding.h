// What terminal input means as the line editor's keys. Pure functions and
// tables, so that the decoding can be checked without a terminal: the
// keyboard feeds them what ncurses decoded, or the raw bytes of a pipe.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/codec.h"
#include "console/keys.h"

namespace matka {

// A character typed on a terminal (as get_wch delivers it, UTF-8 decoded).
// Enter sends a carriage return and Ctrl+Enter a line feed; every other
// character means what it means in a byte stream (console/byte_keys.h).
Key key_for_typed_character(char32_t c);

// A character that came right behind an Esc within the same burst: Alt with
// that key.
Key key_for_alt_character(char32_t c);

// One of ncurses' own key codes (KEY_LEFT, KEY_F(5), ...). Empty for codes
// that are events rather than keys (a resize, the mouse).
std::optional<Key> key_for_curses_code(int code);

// The extended terminfo names of modified keys: kLFT5 (Ctrl+Left), kHOM3
// (Alt+Home), kDN (Shift+Down), ... Empty for a name it does not know.
std::optional<Key> key_for_extended_name(std::string_view name);
// Every extended name that key_for_extended_name knows.
std::vector<std::string> extended_key_names();

// The byte sequences that xterm-compatible terminals (and the Linux console,
// rxvt, screen and tmux) send for the editing, cursor and function keys, with
// and without modifiers. Bound where a terminal's description lacks them.
struct KeySequence {
    std::string bytes;
    Key key;
};
std::vector<KeySequence> terminal_key_sequences();

// The keys in what curses reads from a terminal: single bytes, and the keys
// it matched from the terminal description's sequences. UTF-8 is decoded by
// the console's codec (a malformed sequence is one refused key, and the
// byte after it is kept). An Esc that no sequence matched is the Esc key
// when a pause follows it, Alt with the character right behind it, or, with
// the rest of an unknown sequence behind it, one refused key whose bytes are
// not typed. Constant memory and stack whatever arrives: a burst of any
// number of Esc bytes is that many Esc keys.
class TerminalKeyDecoder {
public:
    using Clock = std::chrono::steady_clock;
    // How long the rest of a character may come after its first bytes. A
    // terminal sends a character's bytes together, but a slow or jittery
    // link (SSH over a mobile network) can split them across two reads; a
    // byte that starts no character after all (Latin-1 text) is refused
    // this much later.
    static constexpr std::chrono::milliseconds CHARACTER_GRACE{150};

    // Append the keys that the input completes.
    void feed_byte(std::uint8_t byte, std::vector<Key>& keys);
    void feed_key(Key key, std::vector<Key>& keys);  // a key curses matched
    // Nothing more has arrived for now: an Esc alone is the Esc key, an
    // unknown sequence cut short one refused key. A character whose first
    // bytes have come waits for the rest until its grace has run out.
    void pause(std::vector<Key>& keys, Clock::time_point now);
    // The same, with no grace: nothing more will come.
    void pause(std::vector<Key>& keys);
    // How long until the grace of a character cut short runs out (at least
    // 1 ms); -1 when none waits.
    int grace_left_ms(Clock::time_point now) const;

private:
    void take_character(char32_t c, std::vector<Key>& keys);

    enum class State {
        plain,
        after_escape,  // an Esc, with nothing behind it yet
        in_sequence,   // the parameters of an unknown ESC [ or ESC O sequence
    };
    State state_ = State::plain;
    Utf8Decoder utf8_;
    std::optional<Clock::time_point> character_deadline_;  // while a character is cut short
};

}  // namespace matka
