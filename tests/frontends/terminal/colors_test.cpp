// The palette's colours as terminals of 256, 16 and 8 colours show them.
#include <gtest/gtest.h>

#include "frontends/terminal/colors.h"

namespace matka {
namespace {

// One expected match: `pc_color` is the place in the scheme's foreground table, 0 to 15.
struct Nearest {
    int pc_color;
    int index;  // the fixed 256-colour entry closest to it
};

// A cube entry is 16 + 36 * red + 6 * green + blue, each a level from 0 to 5: brown takes levels
// 3, 1, 0, so 16 + 108 + 6 = 130. Greys start at 232: light grey 170 is nearer to grey 168 than to
// cube level 175, which gives 248.
TEST(TerminalColors, TwoHundredFiftySixColoursTakeTheNearestFixedEntry) {
    // Cube levels are 0, 95, 135, 175, 215, 255; greys 8, 18, ..., 238.
    const Nearest table[] = {
        {0, 16},    // black: exact
        {1, 19},    // 0,0,170 -> 0,0,175
        {4, 124},   // 170,0,0 -> 175,0,0
        {5, 127},   // magenta 170,0,170 -> 175,0,175
        {6, 130},   // brown 170,85,0 -> 175,95,0
        {7, 248},   // light grey 170 -> grey 168
        {8, 240},   // dark grey 85 -> grey 88
        {9, 63},    // 85,85,255 -> 95,95,255
        {10, 83},   // 85,255,85 -> 95,255,95
        {14, 227},  // yellow 255,255,85 -> 255,255,95
        {15, 231},  // white: exact
    };
    ColorScheme scheme = color_scheme_for(256);
    ASSERT_TRUE(scheme.has_colors);
    // Black is the cube's own entry, not entry 0, which a terminal's theme may change.
    EXPECT_EQ(scheme.background, 16);
    for (const Nearest& expected : table) {
        EXPECT_EQ(scheme.foreground[static_cast<std::size_t>(expected.pc_color)].index, expected.index)
            << "PC colour " << expected.pc_color;
        EXPECT_FALSE(scheme.foreground[static_cast<std::size_t>(expected.pc_color)].bold);
    }
    // This also covers the five colours the table leaves out: 2, 3, 11, 12 and 13.
    for (const TerminalColor& shown : scheme.foreground) EXPECT_GE(shown.index, 16) << "a themeable colour";
}

TEST(TerminalColors, FixedEntriesHaveTheStandardLevels) {
    // 127 - 16 = 111 = 3 * 36 + 3, so red and blue are at level 3 and green at 0.
    Rgb magenta = fixed_256_color(127);
    EXPECT_EQ(magenta.red, 175);
    EXPECT_EQ(magenta.green, 0);
    EXPECT_EQ(magenta.blue, 175);
    // The ninth grey: 8 + 10 * (240 - 232) = 88.
    Rgb grey = fixed_256_color(240);
    EXPECT_EQ(grey.red, 88);
    EXPECT_EQ(fixed_256_color(231).blue, 255);
}

struct Ansi {
    int pc_color;
    int eight_index;
    bool eight_bold;
    int sixteen_index;
};

// The PC has blue in bit 0 and red in bit 2, ANSI the other way round, so 1 becomes 4 and 6
// becomes 3. With eight colours a bright one is its dark partner in bold: 12 is 4 plus 8, so index
// 1 and bold. With sixteen it is 1 + 8 = 9.
TEST(TerminalColors, FewerColoursTakeTheAnsiColoursInPcOrder) {
    const Ansi table[] = {
        {0, 0, false, 0},  {1, 4, false, 4},  {2, 2, false, 2},  {3, 6, false, 6},
        {4, 1, false, 1},  {5, 5, false, 5},  {6, 3, false, 3},  {7, 7, false, 7},
        {8, 0, true, 8},   {9, 4, true, 12},  {10, 2, true, 10}, {11, 6, true, 14},
        {12, 1, true, 9},  {13, 5, true, 13}, {14, 3, true, 11}, {15, 7, true, 15},
    };
    ColorScheme eight = color_scheme_for(8);
    ColorScheme sixteen = color_scheme_for(16);
    EXPECT_EQ(eight.background, 0);
    EXPECT_EQ(sixteen.background, 0);
    for (const Ansi& expected : table) {
        auto pc = static_cast<std::size_t>(expected.pc_color);
        EXPECT_EQ(eight.foreground[pc].index, expected.eight_index) << "PC colour " << expected.pc_color;
        EXPECT_EQ(eight.foreground[pc].bold, expected.eight_bold) << "PC colour " << expected.pc_color;
        EXPECT_EQ(sixteen.foreground[pc].index, expected.sixteen_index) << "PC colour " << expected.pc_color;
        // Bright colours have entries of their own here, so bold is not needed for them.
        EXPECT_FALSE(sixteen.foreground[pc].bold);
    }
}

// terminfo answers -1 where a terminal states no number of colours; two are too few for the eight
// ANSI colours.
TEST(TerminalColors, NoColoursWithoutAPalette) {
    EXPECT_FALSE(color_scheme_for(-1).has_colors);
    EXPECT_FALSE(color_scheme_for(2).has_colors);
}

}  // namespace
}  // namespace matka
