// Code page 437 bytes as the UTF-8 of the glyphs the screen shows for them:
// letters as letters, box drawing as Unicode box drawing, the control range
// as the PC's pictures (0x01 as U+263A), 0x00 as a blank and 0xFF as a
// no-break space. Nothing below U+0020 comes out, so the only control byte
// in plain text is the line end.
#pragma once

#include <string>
#include <string_view>

#include "console/cp437.h"

namespace matka {

inline void append_glyphs(std::string& out, std::string_view cp437) {
    for (char byte : cp437) {
        char32_t c = cp437_to_unicode[static_cast<unsigned char>(byte)];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

}  // namespace matka
