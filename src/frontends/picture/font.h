// The 8x16 code page 437 font the screen's picture is drawn with (the
// window's and the page's), built into the binary
// from a console font at build time (tools/font/font_gen.cpp).
#pragma once

#include <array>
#include <cstdint>

namespace matka {

// Sixteen pixel rows, top first; bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 16>;

extern const std::array<Glyph, 256> FONT_8X16;

}  // namespace matka
