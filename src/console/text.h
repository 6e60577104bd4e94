// Text: one of the game's own fixed texts, written in the source as UTF-8 and
// turned into code page 437 bytes at compile time. A character that code page
// 437 cannot show, or a text longer than a screen row, fails the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/cp437.h"

namespace matka {

class Text {
public:
    static constexpr std::size_t capacity = 80;

    template <std::size_t N>
    consteval Text(const char (&utf8)[N]) {  // NOLINT: implicit on purpose, texts read as literals
        std::size_t i = 0;
        while (i + 1 < N) {
            char32_t c = decode(utf8, N - 1, i);
            auto byte = unicode_to_cp437(c);
            if (!byte) throw "character without a code page 437 byte";
            if (length_ == capacity) throw "text longer than a screen row";
            bytes_[length_++] = static_cast<char>(*byte);
        }
    }

    constexpr std::string_view view() const { return {bytes_, length_}; }
    constexpr operator std::string_view() const { return view(); }  // NOLINT

private:
    static constexpr char32_t decode(const char* s, std::size_t n, std::size_t& i) {
        auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        unsigned char lead = b(i);
        if (lead < 0x80) { ++i; return lead; }
        std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        if (extra == 0 || i + extra >= n + 1) throw "broken UTF-8";
        char32_t c = lead & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((b(i + k) & 0xC0) != 0x80) throw "broken UTF-8";
            c = (c << 6) | (b(i + k) & 0x3F);
        }
        i += extra + 1;
        return c;
    }

    char bytes_[capacity]{};
    std::size_t length_ = 0;
};

}  // namespace matka
