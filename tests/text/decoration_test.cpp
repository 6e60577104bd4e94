// The one rule for decoration, row by row: what of each line is read.
#include "text/decoration.h"

#include <gtest/gtest.h>

#include <string>

namespace matka {
namespace {

struct Row {
    std::string line;  // code page 437, as a row shows it
    const char* read;  // what is read of it; nullptr: nothing, it is decoration
};

TEST(Decoration, RowByRow) {
    const Row rows[] = {
        // The welcome box: its rows of stars, and its edges around the words.
        {"* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *", nullptr},
        {"*        Tervetuloa Vukon tekem\x84\x84n ohjelmaan.                                 *",
         "Tervetuloa Vukon tekem\x84\x84n ohjelmaan."},
        {"*             Hyv\x84\x84 matkaa...          *", "Hyv\x84\x84 matkaa..."},
        {"*                                   *", nullptr},  // an empty row of a box
        // The school's underlines, and other rows of one repeated mark.
        {" -------------------------------------------------------------", nullptr},
        {"  --------", nullptr},
        {"**", nullptr},
        {"=====", nullptr},
        {"  ______", nullptr},
        {"\xC4\xC4\xC4\xC4\xC4\xC4", nullptr},                  // box lines
        {"\xC9\xCD\xCD\xCD\xBB", nullptr},                      // a box's top
        {"\xBA  Tervetuloa  \xBA", "Tervetuloa"},               // and its sides
        {"\xDB\xDB\xB1\xB1\xB0", nullptr},                      // blocks and shades
        // Words, numbers and marks among them are read as they stand.
        {"  ENGLANTI", "  ENGLANTI"},
        {" 1. Afrikkaan", " 1. Afrikkaan"},
        {"*Break*", "*Break*"},
        {"*", "*"},
        {"-", "-"},
        {" Sano  LAULAA - verbist\x84  mon.2 perfekti", " Sano  LAULAA - verbist\x84  mon.2 perfekti"},
        {"   5 4 9___0 0", "   5 4 9___0 0"},
        {" Mit\x84 on 56*22-9/203.77=", " Mit\x84 on 56*22-9/203.77="},
        {"- 5 -", "5"},  // framed by one mark at each end
        {"* kohta", "* kohta"},  // a mark at one end only is no frame
        {"* kohta -", "* kohta -"},
        {"", ""},
    };
    for (const Row& row : rows) {
        LineReading reading = read_line(row.line);
        EXPECT_EQ(reading.decoration, row.read == nullptr) << row.line;
        EXPECT_EQ(std::string(reading.text), row.read ? row.read : "") << row.line;
    }
}

}  // namespace
}  // namespace matka
