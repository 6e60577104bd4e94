#include "console/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace matka {
namespace {

// Every byte's glyph typed back gives the byte, except where the glyph is
// not a typed character: the control pictures, and 0x00's blank (a typed
// blank is 0x20).
TEST(Cp437, EveryByteRoundTripsThroughItsGlyph) {
    for (int byte = 0; byte < 256; ++byte) {
        std::optional<std::uint8_t> back = unicode_to_cp437(cp437_to_unicode[static_cast<std::size_t>(byte)]);
        if (byte == 0x00)
            EXPECT_EQ(back, std::uint8_t{0x20});
        else if (byte < 0x20)
            EXPECT_EQ(back, std::nullopt) << "byte " << byte;
        else
            EXPECT_EQ(back, static_cast<std::uint8_t>(byte)) << "byte " << byte;
    }
}

// No other character has a byte: over all of Unicode, exactly the glyphs of
// 0x20-0xFF are found, each giving the byte that shows it.
TEST(Cp437, OnlyTheCodePagesGlyphsHaveBytes) {
    int found = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (auto byte = unicode_to_cp437(c)) {
            ++found;
            EXPECT_EQ(cp437_to_unicode[*byte], c) << "U+" << std::hex << static_cast<std::uint32_t>(c);
        }
    }
    EXPECT_EQ(found, 0x100 - 0x20);
    EXPECT_EQ(unicode_to_cp437(0x7F), std::nullopt);
    EXPECT_EQ(unicode_to_cp437(0xFFFFFFFF), std::nullopt);
}

// The lookup works where game texts are made, at compile time.
static_assert(unicode_to_cp437(U'\u00E4') == 0x84);
static_assert(unicode_to_cp437(U'\u2592') == 0xB1);
static_assert(unicode_to_cp437(U'\u263A') == std::nullopt);

}  // namespace
}  // namespace matka
