// The one rule for a stream of bytes as keys: a pipe, a file, a terminal's
// line, a test's script. Every front end that reads bytes rather than key
// events hands them to ByteKeyDecoder, so the same bytes play the same game
// wherever they come from:
// - a line feed, a carriage return, or the two as CR LF are one Enter each;
// - DEL (0x7F) and BS (0x08) are Backspace, HT is Tab, ESC is Esc;
// - NUL, which no key stands for, is a refused key; the other control bytes
//   are Ctrl with their letter (0x03 is Ctrl+C);
// - the rest is UTF-8, decoded by the console's codec to code page 437: a
//   character the code page lacks, or a malformed sequence, is one refused
//   key, and the byte that cut a sequence short is decoded on its own.
// Bytes may come one at a time or in chunks: the decoder keeps what a
// character or a CR LF needs across the chunks' boundaries.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "console/codec.h"
#include "console/keys.h"

namespace matka {

// A character that is not a line end as the key it is (the rules above).
// The terminal's own keyboard uses it too: there Enter sends CR and
// Ctrl+Enter LF, which only its caller can tell apart.
constexpr Key key_for_character(char32_t c) {
    switch (c) {
        case U'\t': return Key::of(KeyCode::tab);
        case 0x7F:
        case 0x08: return Key::of(KeyCode::backspace);
        case 0x1B: return Key::of(KeyCode::escape);
        case 0: return Key::of(KeyCode::unsupported);  // Ctrl+Space, Ctrl+@
        default: break;
    }
    if (c < 0x20) return Key::typed(static_cast<std::uint8_t>(c));
    return typed_key(c);
}

class ByteKeyDecoder {
public:
    // Calls `take(Key)` for each key that `byte` completes: none (inside a
    // character, or the LF of a CR LF), one, or two (a refusal for the
    // character it cut short, then its own).
    template <typename Take>
    constexpr void feed(std::uint8_t byte, Take&& take) {
        Decoded decoded = utf8_.feed(byte);
        for (std::size_t i = 0; i < decoded.count; ++i) {
            char32_t c = decoded.characters[i];
            bool line_feed_of_crlf = c == U'\n' && after_carriage_return_;
            after_carriage_return_ = c == U'\r';
            if (line_feed_of_crlf) continue;
            take(c == U'\n' || c == U'\r' ? Key::of(KeyCode::enter) : key_for_character(c));
        }
    }

    // At the end of input: a character cut short is one refused key.
    template <typename Take>
    constexpr void finish(Take&& take) {
        Decoded decoded = utf8_.finish();
        for (std::size_t i = 0; i < decoded.count; ++i) take(key_for_character(decoded.characters[i]));
        after_carriage_return_ = false;
    }

    // The same, appending to `keys`.
    void feed(std::uint8_t byte, std::vector<Key>& keys) {
        feed(byte, [&](Key key) { keys.push_back(key); });
    }
    void finish(std::vector<Key>& keys) {
        finish([&](Key key) { keys.push_back(key); });
    }

private:
    Utf8Decoder utf8_;
    bool after_carriage_return_ = false;  // a line feed now ends the same line
};

// The keys of a whole byte stream, its end included.
std::vector<Key> keys_for_bytes(std::string_view bytes);

}  // namespace matka
