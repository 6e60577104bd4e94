// Text: one of the game's own fixed texts, written in the source as UTF-8 and
// turned into code page 437 bytes at compile time. A character that code page
// 437 cannot show, or a text longer than a screen row, fails the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/codec.h"

namespace matka {

class Text {
public:
    static constexpr std::size_t capacity = 80;

    template <std::size_t N>
    consteval Text(const char (&utf8)[N]) {  // NOLINT: implicit on purpose, texts read as literals
        decode_utf8(std::string_view(utf8, N - 1), [this](char32_t c) {
            if (c == REPLACEMENT_CHARACTER) throw "broken UTF-8";
            auto byte = unicode_to_cp437(c);
            if (!byte) throw "character without a code page 437 byte";
            if (length_ == capacity) throw "text longer than a screen row";
            bytes_[length_++] = static_cast<char>(*byte);
        });
    }

    constexpr std::string_view view() const { return {bytes_, length_}; }
    constexpr operator std::string_view() const { return view(); }  // NOLINT

private:
    char bytes_[capacity]{};
    std::size_t length_ = 0;
};

}  // namespace matka
