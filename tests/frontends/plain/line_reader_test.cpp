// Standard input split into lines, and a line's characters as keys.
#include "frontends/plain/line_reader.h"

#include <gtest/gtest.h>

namespace matka {
namespace {

TEST(LineBuffer, GivesWholeLinesWithoutTheirLineEndsAndTheRestAtTheEnd) {
    LineBuffer buffer;
    buffer.append("11\r\n\nVuk");
    EXPECT_EQ(buffer.take_line(), "11");
    EXPECT_EQ(buffer.take_line(), "");
    EXPECT_FALSE(buffer.has_line());
    EXPECT_EQ(buffer.take_line(), std::nullopt);
    buffer.append("ko\n");
    EXPECT_EQ(buffer.take_line(), "Vukko");
    buffer.append("abc");
    EXPECT_EQ(buffer.take_rest(), "abc");
}

TEST(KeysForLine, EachCharacterIsItsCodePage437KeyAndTheRestAreRefused) {
    const Key refused = Key::of(KeyCode::unsupported);
    struct Case {
        const char* line;
        std::vector<Key> keys;
    } cases[] = {
        {"1 a", {Key::typed('1'), Key::typed(' '), Key::typed('a')}},
        {"ä\xC3\xB6", {Key::typed(0x84), Key::typed(0x94)}},  // ä ö
        {"\t", {Key::of(KeyCode::tab)}},
        {"1€", {Key::typed('1'), refused}},                    // no code page 437 form
        {"\x01", {refused}},                                     // a control character
        {"\xC3" "1", {refused, Key::typed('1')}},                // cut short: the 1 is kept
    };
    for (const Case& c : cases) EXPECT_EQ(keys_for_line(c.line), c.keys) << c.line;
}

}  // namespace
}  // namespace matka
