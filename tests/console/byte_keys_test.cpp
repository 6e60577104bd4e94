// The one rule for bytes as keys: pipes, files, a terminal's lines, scripts.
#include "console/byte_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace matka {
namespace {

const Key enter = Key::of(KeyCode::enter);
const Key refused = Key::of(KeyCode::unsupported);

std::vector<Key> in_chunks(std::string_view bytes, std::size_t chunk) {
    ByteKeyDecoder decoder;
    std::vector<Key> keys;
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        for (char c : bytes.substr(at, chunk)) decoder.feed(static_cast<std::uint8_t>(c), keys);
    decoder.finish(keys);
    return keys;
}

TEST(ByteKeys, LineEndsEraseKeysControlBytesAndUtf8) {
    struct Case {
        std::string bytes;
        std::vector<Key> keys;
    } cases[] = {
        {"11\n", {Key::typed('1'), Key::typed('1'), enter}},
        // CR, LF and CR LF are one Enter each, however the lines were written.
        {"\r\n", {enter}},
        {"1\r\n2\r", {Key::typed('1'), enter, Key::typed('2'), enter}},
        {"\r\r\n\n\r", {enter, enter, enter, enter}},
        {"\n\r", {enter, enter}},
        // Both erase bytes are Backspace.
        {"\x7f\x08", {Key::of(KeyCode::backspace), Key::of(KeyCode::backspace)}},
        {"\t\x1b", {Key::of(KeyCode::tab), Key::of(KeyCode::escape)}},
        {std::string(1, '\0'), {refused}},
        {"\x03\x01\x1a", {Key::typed(0x03), Key::typed(0x01), Key::typed(0x1A)}},  // Ctrl with a letter
        {"p\xc3\xa4\xc3\xb6", {Key::typed('p'), Key::typed(0x84), Key::typed(0x94)}},  // ä ö
        {"\xe2\x82\xac!", {refused, Key::typed('!')}},  // the euro sign: no code page 437 byte
        {"\xc3" "a", {refused, Key::typed('a')}},       // cut short: the byte after it is kept
        {"\xc3\n", {refused, enter}},
        {"\xff\x80", {refused, refused}},
        {"\xc3", {refused}},  // cut short by the end of input
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys_for_bytes(c.bytes), c.keys) << testing::PrintToString(c.bytes);
        // The same keys whatever the chunks: a CR LF or a character split
        // between two reads is still one key.
        for (std::size_t chunk : {1u, 2u, 3u}) EXPECT_EQ(in_chunks(c.bytes, chunk), c.keys) << chunk;
    }
}


// Every byte on its own, as a pipe or a terminal's line hands it over. The
// few with a key of their own are listed; the other control bytes are Ctrl
// with their letter, printable ASCII is itself, and no byte of 0x80 and
// above is a character alone (a lead byte cut short by the end, or a
// continuation byte without one).
TEST(ByteKeys, EveryByteAloneIsItsOwnKey) {
    const std::vector<std::pair<int, Key>> own_keys = {
        {0x00, refused},
        {0x08, Key::of(KeyCode::backspace)},
        {0x09, Key::of(KeyCode::tab)},
        {0x0A, enter},
        {0x0D, enter},
        {0x1B, Key::of(KeyCode::escape)},
        {0x7F, Key::of(KeyCode::backspace)},
    };
    for (int byte = 0; byte < 0x100; ++byte) {
        Key expected = byte >= 0x80 ? refused : Key::typed(static_cast<std::uint8_t>(byte));
        for (const auto& [own, key] : own_keys)
            if (own == byte) expected = key;
        EXPECT_EQ(keys_for_bytes(std::string(1, static_cast<char>(byte))), std::vector<Key>{expected})
            << "byte " << byte;
    }
}

}  // namespace
}  // namespace matka
