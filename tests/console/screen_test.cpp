// The text screen: where characters land, line ends, scrolling, the fit rule
// and the fatal report for calls outside its bounds.
#include <gtest/gtest.h>

#include <string>

#include "console/changes.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

// Each test gets its own headless console, already in mode 12 when its body starts. row() and the
// cursor helpers read the console's own screen and state, not what the display was last given, so
// these tests can check a print without drawing first.
struct ScreenTest : ::testing::Test {
    void SetUp() override { set_screen_mode(h.console, 12); }
    std::string row(int r) const { return row_text(h.console.screen, r); }
    int cursor_row() const { return h.console.state.cursor_row; }
    int cursor_column() const { return h.console.state.cursor_column; }
    Headless h;
};

TEST_F(ScreenTest, ModeTwelveStartsBlankAtTheTopLeftInWhite) {
    EXPECT_TRUE(h.display.in_graphics_mode);
    EXPECT_EQ(h.console.state.text_color, 15);
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_column(), 1);
}

// The byte \x84 is the code page 437 letter ä, which row_text gives back as UTF-8. The nine
// characters of the label fill columns 10 to 18. The number follows with a blank in front, in
// column 19, its digits in 20 to 22 and a blank after it in 23.
TEST_F(ScreenTest, ScoreHeaderLeavesTheCursorOnTheNextRow) {
    locate(h.console, 8, 10);
    print_text(h.console, Cp437String("Pisteit\x84:"));
    print_number(h.console, 150, true);
    EXPECT_EQ(row(8), "         Pisteitä: 150");
    // The blank after the number is checked on its cell because the row's text ends at the last
    // digit.
    EXPECT_EQ(h.console.screen.at(8, 23).byte, ' ');
    EXPECT_EQ(cursor_row(), 9);
    EXPECT_EQ(cursor_column(), 1);
}

// After 80 characters the cursor is still on row 1, waiting to wrap. The line end must use up that
// pending wrap: wrapping first and then ending the line would leave the cursor on row 3 with an
// empty row between.
TEST_F(ScreenTest, AFullRowThenALineEndGivesOneLineBreak) {
    print_line(h.console, Cp437String(std::string(80, 'x')));
    EXPECT_EQ(row(1), std::string(80, 'x'));
    EXPECT_EQ(cursor_row(), 2);
    EXPECT_EQ(cursor_column(), 1);
}

// Column 81 stands for a full row whose wrap is still to come. It is reached only by printing, as
// locate refuses it, and code that uses the cursor column as a cell index has to allow for it.
TEST_F(ScreenTest, AFullRowWaitsForTheNextCharacterToWrap) {
    print_text(h.console, Cp437String(std::string(80, 'x')));
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_column(), 81);
    put_character(h.console, 'y');
    EXPECT_EQ(row(2), "y");
}

// 34 and 50 make 84, more than the 80 columns, so the second item moves to row 2 whole instead of
// being split at the edge.
TEST_F(ScreenTest, AnItemThatDoesNotFitStartsOnTheNextRow) {
    print_text(h.console, Cp437String(std::string(34, 'a')));
    print_line(h.console, Cp437String(std::string(50, 'b')));
    EXPECT_EQ(row(1), std::string(34, 'a'));
    EXPECT_EQ(row(2), std::string(50, 'b'));
}

// At the bound: 46 columns left after 34, so 46 fit and 47 do not.
TEST(ScreenFit, AnItemJustFittingStaysAndOneLongerMoves) {
    for (std::size_t length : {46u, 47u}) {
        // A new console for each length, so that the second round does not start from the rows and
        // cursor the first one left.
        Headless h;
        set_screen_mode(h.console, 12);
        print_text(h.console, Cp437String(std::string(34, 'a')));
        print_line(h.console, Cp437String(std::string(length, 'b')));
        bool fits = length == 46;
        EXPECT_EQ(row_text(h.console.screen, 1), std::string(34, 'a') + (fits ? std::string(46, 'b') : "")) << length;
        EXPECT_EQ(row_text(h.console.screen, 2), fits ? "" : std::string(47, 'b')) << length;
    }
}

// From column 5 there is room for 76 characters, so the item of 100 first moves to a new row like
// any other that does not fit, leaving row 3 empty. Only then is it split, 80 characters on row 4
// and 20 on row 5.
TEST_F(ScreenTest, AnItemLongerThanARowRunsOnOverTheNextRows) {
    locate(h.console, 3, 5);
    print_text(h.console, Cp437String(std::string(100, 'c')));
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(4), std::string(80, 'c'));
    EXPECT_EQ(row(5), std::string(20, 'c'));
}

// The first empty line only ends the row that "abc" began. The second starts at column 1 of row 2,
// so that row stays empty and the cursor goes on to row 3.
TEST_F(ScreenTest, AnEmptyLineEndsTheRowOrLeavesAnEmptyRow) {
    print_text(h.console, "abc");
    print_line(h.console, "");
    EXPECT_EQ(cursor_row(), 2);
    print_line(h.console, "");
    EXPECT_EQ(cursor_row(), 3);
    EXPECT_EQ(row(2), "");
}

// The header moves from row 8 to 7 and "last" from 29 to 28, while the cursor stays on the emptied
// row 29. The bottom row is written with print_text, without a line end, so that nothing but the
// last print can cause the scroll.
TEST_F(ScreenTest, ALineEndOnRow29ScrollsRowsOneTo29AndLeavesRow30) {
    locate(h.console, 8, 1);
    print_text(h.console, "header");
    locate(h.console, 30, 1);
    print_text(h.console, "bottom");
    locate(h.console, 29, 1);
    print_line(h.console, "last");
    EXPECT_EQ(row(7), "header");
    EXPECT_EQ(row(28), "last");
    EXPECT_EQ(row(29), "");
    EXPECT_EQ(row(30), "bottom");
    EXPECT_EQ(cursor_row(), 29);
}

// There is no row 31 to go to, so the cursor lands on row 29, the last of the rows that scroll,
// and the text on row 30 stays where it was printed.
TEST_F(ScreenTest, ALineEndOnRow30GoesBackIntoTheScrollingRows) {
    locate(h.console, 30, 1);
    print_line(h.console, "x");
    EXPECT_EQ(row(30), "x");
    EXPECT_EQ(cursor_row(), 29);
}

// A colour belongs to the cell it was printed in, so changing the current colour alone erases
// nothing. The text has to be printed over, here with a word of the same length, and its cells
// then hold colour 0, which is black in the palette.
TEST_F(ScreenTest, ColourZeroErasesWhatItCovers) {
    set_color(h.console, 10);
    print_text(h.console, "seen");
    EXPECT_EQ(h.console.screen.at(1, 1).color, 10);
    locate(h.console, 1, 1);
    set_color(h.console, 0);
    print_text(h.console, "gone");
    EXPECT_EQ(h.console.screen.at(1, 1).color, 0);
}

// The last cell of row 30 is used because that row takes no part in scrolling, so a clear that
// covered only the scrolling rows would be caught. The cursor is then put mid-screen to show that
// clearing also brings it home.
TEST_F(ScreenTest, ClearScreenLeavesNothingAnywhere) {
    locate(h.console, 30, 80);
    print_text(h.console, "z");
    locate(h.console, 15, 15);
    clear_screen(h.console);
    EXPECT_EQ(h.console.screen, ScreenGrid{});
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_column(), 1);
}

// CLS before SCREEN 12 clears the front end's own text screen at once, and
// what comes next is drawn whole; in graphics mode the console's screen is
// cleared and the next draw shows it, the front end's is not touched.
TEST(ClearScreen, InTextModeClearsTheFrontEndsTextScreenAndRedrawsWhole) {
    for (bool graphics : {false, true}) {
        Headless h;
        if (graphics) set_screen_mode(h.console, 12);
        print_text(h.console, "abc");
        draw_screen(h.console);
        clear_screen(h.console);
        // Checked before any new draw: in text mode the display is already empty, in graphics mode
        // it still shows the old text.
        EXPECT_EQ(row_text(h.display.screen, 1), graphics ? "abc" : "") << (graphics ? "graphics" : "text");
        // The same text in the same place: a draw that sent only differences from the last one
        // would find none here and leave the cleared text screen empty.
        print_text(h.console, "abc");
        draw_screen(h.console);
        EXPECT_EQ(row_text(h.display.screen, 1), "abc") << (graphics ? "graphics" : "text");
    }
}

// SCREEN 12 clears, and says so; the text already drawn is drawn again.
TEST(ScreenMode, TwelveClearsTellsTheAccountAndRedrawsWhole) {
    Headless h;
    h.keep_account();
    set_color(h.console, 15);  // the colour SCREEN 12 sets: the same cells again
    print_text(h.console, "abc");
    draw_screen(h.console);
    set_screen_mode(h.console, 12);
    ASSERT_FALSE(h.account.entries.empty());
    // Looked at before the next print, while the clear is still the latest entry in the account.
    EXPECT_EQ(h.account.entries.back().event.kind, AccountKind::clear_screen);
    print_text(h.console, "abc");
    draw_screen(h.console);
    EXPECT_EQ(row_text(h.display.screen, 1), "abc");
}

// The sixteen colours every front end shows, as reviewed: the standard
// sixteen of a colour display of the time, colour 6 the brown one.
TEST(ScreenMode, TwelvesSixteenColoursAreTheStandardOnes) {
    const int levels[16][3] = {
        {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
        {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
    };
    // An assertion that stops the test, since the loop below runs to the palette's size and would
    // read past the sixteen rows of levels if it were larger.
    ASSERT_EQ(PALETTE.size(), 16u);
    for (std::size_t i = 0; i < PALETTE.size(); ++i) {
        EXPECT_EQ(PALETTE[i].red, levels[i][0]) << "colour " << i;
        EXPECT_EQ(PALETTE[i].green, levels[i][1]) << "colour " << i;
        EXPECT_EQ(PALETTE[i].blue, levels[i][2]) << "colour " << i;
    }
}

// One call that must end the program. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits. The call is a plain function pointer, so the lambdas
// given for it cannot capture anything.
struct OutOfBounds {
    const char* name;
    void (*call)(Console&);
};

class FatalCalls : public ::testing::TestWithParam<OutOfBounds> {};

TEST_P(FatalCalls, ReportIllegalFunctionCallAndEndAfterAKey) {
    Headless h;
    set_screen_mode(h.console, 12);
    // The key is typed ahead because the report waits for one inside the call below, before
    // control comes back to the test.
    h.type("k");
    GetParam().call(h.console);
    // Read from the display, not the console, to show that the report was really drawn before the
    // program ended.
    EXPECT_EQ(row_text(h.display.screen, 1), "Illegal function call");
    EXPECT_EQ(row_text(h.display.screen, 2), "Hit any key to return to system");
    EXPECT_EQ(h.keyboard.keys_taken, 1);
    EXPECT_TRUE(h.console.finished);
    EXPECT_TRUE(h.display.restored);
    EXPECT_EQ(h.console.exit_code, 1);
    // Nothing more happens once the program has ended.
    print_line(h.console, "after");
    EXPECT_EQ(row_text(h.console.screen, 3), "");
}

// The values lie one step outside what is allowed: rows 1 to 30, columns 1 to 80 and colours 0 to
// 15. The last case asks for a mode the console does not offer.
INSTANTIATE_TEST_SUITE_P(
    Bounds, FatalCalls,
    ::testing::Values(OutOfBounds{"row31", [](Console& c) { locate(c, 31, 1); }},
                      OutOfBounds{"row0", [](Console& c) { locate(c, 0, 1); }},
                      OutOfBounds{"column81", [](Console& c) { locate(c, 1, 81); }},
                      OutOfBounds{"column0", [](Console& c) { locate(c, 1, 0); }},
                      OutOfBounds{"colour16", [](Console& c) { set_color(c, 16); }},
                      OutOfBounds{"colourMinus1", [](Console& c) { set_color(c, -1); }},
                      OutOfBounds{"mode13", [](Console& c) { set_screen_mode(c, 13); }}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The refusal comes from the display, not from a bad argument, and must leave the console's own
// graphics flag unset.
TEST(ScreenMode, ADisplayThatCannotShowItIsAFatalError) {
    Headless h;
    h.display.can_show_graphics = false;
    h.keep_account();
    set_screen_mode(h.console, 12);
    EXPECT_TRUE(h.console.finished);
    EXPECT_EQ(h.console.exit_code, 1);
    // The report is the last thing told: the program has ended.
    ASSERT_FALSE(h.account.entries.empty());
    EXPECT_EQ(h.account.entries.back().event.kind, AccountKind::end);
    EXPECT_FALSE(h.console.state.graphics_mode);
}

// An ordinary end restores the display just as a fatal one does; the exit code, 0 instead of 1,
// tells them apart.
TEST(EndProgram, GivesTheDisplayBackAndEndsWithExitCodeZero) {
    Headless h;
    set_screen_mode(h.console, 12);
    end_program(h.console);
    EXPECT_TRUE(h.display.restored);
    EXPECT_FALSE(h.display.in_graphics_mode);
    EXPECT_TRUE(h.console.finished);
    EXPECT_EQ(h.console.exit_code, 0);
}

}  // namespace
}  // namespace matka
