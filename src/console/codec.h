// The one converter between UTF-8 and code page 437. Everything typed or
// piped is decoded here, and everything shown as Unicode is encoded here, so
// every front end agrees on what a byte means and on malformed input: a stray
// or truncated sequence is one replacement character (which code page 437
// has no byte for, so it becomes one refused key), and the byte that cut a
// sequence short is decoded on its own, never swallowed.
// Constexpr throughout: Text (text.h) decodes the game's literals with it at
// compile time, and the font generator reads its Unicode table with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/keys.h"

namespace matka {

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

// What one byte completes: nothing yet, one character, or two (the
// replacement for a sequence it cut short, then its own character).
struct Decoded {
    std::array<char32_t, 2> characters{};
    std::size_t count = 0;
};

// UTF-8 decoding one byte at a time, as bytes arrive from a terminal or a
// pipe. Overlong forms, surrogates and values past U+10FFFF are malformed.
class Utf8Decoder {
public:
    constexpr Decoded feed(std::uint8_t byte) {
        Decoded out;
        if (needed_ > 0) {
            if (byte >= 0x80 && byte <= 0xBF && byte >= lowest_next_ && byte <= highest_next_) {
                partial_ = (partial_ << 6) | (byte & 0x3Fu);
                lowest_next_ = 0x80;
                highest_next_ = 0xBF;
                if (--needed_ == 0) push(out, partial_);
                return out;
            }
            needed_ = 0;
            push(out, REPLACEMENT_CHARACTER);  // cut short: the byte starts afresh
        }
        start(byte, out);
        return out;
    }

    // At the end of input: a sequence still open is malformed.
    constexpr Decoded finish() {
        Decoded out;
        if (needed_ > 0) push(out, REPLACEMENT_CHARACTER);
        needed_ = 0;
        return out;
    }

    constexpr bool in_sequence() const { return needed_ > 0; }

private:
    static constexpr void push(Decoded& out, char32_t c) { out.characters[out.count++] = c; }

    constexpr void start(std::uint8_t byte, Decoded& out) {
        lowest_next_ = 0x80;
        highest_next_ = 0xBF;
        if (byte < 0x80) {
            push(out, byte);
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            begin(byte & 0x1Fu, 1);
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            begin(byte & 0x0Fu, 2);
            if (byte == 0xE0) lowest_next_ = 0xA0;   // no overlong forms
            if (byte == 0xED) highest_next_ = 0x9F;  // no surrogates
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            begin(byte & 0x07u, 3);
            if (byte == 0xF0) lowest_next_ = 0x90;
            if (byte == 0xF4) highest_next_ = 0x8F;  // nothing past U+10FFFF
        } else {
            push(out, REPLACEMENT_CHARACTER);  // a stray continuation byte, or a byte UTF-8 never uses
        }
    }

    constexpr void begin(char32_t bits, int continuation_bytes) {
        partial_ = bits;
        needed_ = continuation_bytes;
    }

    char32_t partial_ = 0;
    int needed_ = 0;
    std::uint8_t lowest_next_ = 0x80;
    std::uint8_t highest_next_ = 0xBF;
};

// Calls `take(char32_t)` for every character of a whole UTF-8 text, a
// replacement for each malformed sequence.
template <typename Take>
constexpr void decode_utf8(std::string_view utf8, Take&& take) {
    Utf8Decoder decoder;
    auto give = [&](const Decoded& decoded) {
        for (std::size_t i = 0; i < decoded.count; ++i) take(decoded.characters[i]);
    };
    for (char c : utf8) give(decoder.feed(static_cast<std::uint8_t>(c)));
    give(decoder.finish());
}

// A typed character as the key it is: its code page 437 byte, or a key the
// editor refuses with the beep (a character the code page has no byte for,
// a malformed sequence). Control characters are the front end's business.
constexpr Key typed_key(char32_t c) {
    if (auto byte = unicode_to_cp437(c)) return Key::typed(*byte);
    return Key::of(KeyCode::unsupported);
}

inline void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Code page 437 bytes as the UTF-8 of their glyphs.
inline std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) append_utf8(out, cp437_to_unicode[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace matka
