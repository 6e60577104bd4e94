// Standard input as lines of keys.
#include "frontends/plain/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace matka {
namespace {

std::vector<Key> line_of(LineReader& reader) {
    std::vector<Key> keys;
    reader.take_line([&](Key key) { keys.push_back(key); });
    return keys;
}

TEST(LineReader, GivesWholeLinesWithTheirEnterAndTheRestAtTheEnd) {
    const Key enter = Key::of(KeyCode::enter);
    LineReader reader;
    reader.take_in("11\r");
    EXPECT_TRUE(reader.has_line());
    EXPECT_EQ(line_of(reader), (std::vector<Key>{Key::typed('1'), Key::typed('1'), enter}));
    reader.take_in("\n\nVuk");  // the LF of the CR LF read before ends no second line
    EXPECT_EQ(line_of(reader), (std::vector<Key>{enter}));
    EXPECT_FALSE(reader.has_line());
    reader.take_in("ko\n");
    EXPECT_EQ(line_of(reader).size(), 6u);
    reader.take_in("ab\xc3");
    reader.finish();
    EXPECT_FALSE(reader.has_line());
    EXPECT_EQ(line_of(reader), (std::vector<Key>{Key::typed('a'), Key::typed('b'), Key::of(KeyCode::unsupported)}));
    EXPECT_TRUE(reader.empty());
}

// A line without end fills the reader, and it takes in nothing more until
// its keys are handed over: memory stays flat, and no byte is lost.
TEST(LineReader, HoldsNoMoreThanTheKeyQueueTakesAndLosesNoByte) {
    LineReader reader;
    std::string flood(3 * LineReader::CAPACITY, 'a');
    std::size_t taken = 0;
    std::size_t keys = 0;
    while (taken < flood.size()) {
        taken += reader.take_in(std::string_view(flood).substr(taken));
        EXPECT_FALSE(reader.has_line());
        if (reader.full()) keys += line_of(reader).size();
    }
    keys += line_of(reader).size();
    EXPECT_EQ(keys, flood.size());
    EXPECT_EQ(reader.take_in(std::string(LineReader::CAPACITY, 'b')), LineReader::CAPACITY / 2);
}

}  // namespace
}  // namespace matka
