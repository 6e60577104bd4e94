// UTF-8 written out: each length of sequence at both of its bounds, and
// read back by the decoder the key input uses.
#include "console/codec.h"

#include <gtest/gtest.h>

#include <string>

namespace matka {
namespace {

TEST(Utf8, EachLengthIsWrittenAtItsBoundsAndReadsBack) {
    struct Case {
        char32_t c;
        std::string bytes;
    } cases[] = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7f"},
        {0x80, "\xc2\x80"},
        {0x7FF, "\xdf\xbf"},
        {0x800, "\xe0\xa0\x80"},
        {0xFFFF, "\xef\xbf\xbf"},
        {0x10000, "\xf0\x90\x80\x80"},
        {0x10FFFF, "\xf4\x8f\xbf\xbf"},
    };
    for (const Case& c : cases) {
        std::string out;
        append_utf8(out, c.c);
        EXPECT_EQ(out, c.bytes) << std::hex << static_cast<std::uint32_t>(c.c);
        Utf8Decoder decoder;
        Decoded decoded{};
        for (char byte : out) decoded = decoder.feed(static_cast<std::uint8_t>(byte));
        ASSERT_EQ(decoded.count, 1u) << std::hex << static_cast<std::uint32_t>(c.c);
        EXPECT_EQ(decoded.characters[0], c.c);
    }
}

}  // namespace
}  // namespace matka
