// The plain writer fed the account of a real console driven by hand: what
// it writes for the game's printing, the prompts, the lines typed there, the
// scrolls, Ctrl+C and the end.
#include "frontends/plain/plain_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "console/line_input.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

// A console whose account goes to a plain writer; `text` is all it wrote.
struct Plain : AccountReader {
    // The console keeps this object's address, so a Plain must stay where it was built. It joins
    // the readers before the mode and colour are set, so the writer follows the console from the
    // start.
    explicit Plain(bool print_typed_lines = true) : writer(print_typed_lines) {
        h.console.account_readers.push_back(this);
        set_screen_mode(h.console, 12);
        set_color(h.console, 10);
    }
    void read(const AccountEvent& event) override { text += writer.read(event); }
    // What was written since the last call.
    std::string taken() { return std::exchange(text, {}); }
    void at(int row, int column = 1) { locate(h.console, row, column); }
    void line(const Cp437String& bytes) { print_line(h.console, bytes); }
    // The keys are queued before the read, which takes them from the headless keyboard. Give the
    // line end in `typed`: without it the input runs out in the middle of the line. The empty
    // prompt still prints "? ".
    float answer(std::string_view typed) {
        h.type(typed);
        return read_number(h.console, "");
    }

    Headless h;
    PlainWriter writer;
    std::string text;
};

TEST(PlainWriter, RowsOnceWithOneEmptyLineForEachGapThePromptOpenAndTheLineBehindIt) {
    for (bool print_typed_lines : {true, false}) {
        Plain p(print_typed_lines);
        p.line(Cp437String("* * *"));
        p.line(Cp437String("*  Tervetuloa"));
        // From row 3 to row 8 five rows are skipped, and later only row 9 is; either gap becomes
        // one empty line. Column 10 becomes nine blanks before the text.
        p.at(8, 10);
        print_text(p.h.console, Text("Pisteitä:"));
        print_number(p.h.console, 0, true);
        p.at(10);
        p.line(Cp437String(" Mihin?"));
        p.line(Cp437String(""));
        p.line(Cp437String("  1. Afrikkaan"));
        EXPECT_EQ(p.answer("12\n"), 12.0f);
        EXPECT_EQ(p.taken(), std::string("* * *\n*  Tervetuloa\n\n         Pisteitä: 0\n\n Mihin?\n\n  1. Afrikkaan\n? ") +
                                 (print_typed_lines ? "12\n" : ""))
            << print_typed_lines;
        // The line as the game took it, edited: the terminal showed it so.
        p.h.press(Key::typed('7'));
        // The 7 is gone before Enter, so the text must come from the line as taken, not from the
        // keys. Without typed lines even the line end is left out, since the terminal's echo has
        // already made it.
        p.h.press(Key::of(KeyCode::backspace));
        EXPECT_EQ(p.answer("3\n"), 3.0f);
        EXPECT_EQ(p.taken(), print_typed_lines ? "? 3\n" : "? ");
    }
}

TEST(PlainWriter, ARowPrintedAgainIsWrittenAgainAndAnErasedRowIsNot) {
    Plain p;
    // The second turn goes back up to row 10, and that jump shows as one empty line. The 80 blanks
    // add no line of their own: nothing follows the last "Afrikkaan".
    for (int turn = 0; turn < 2; ++turn) {
        p.at(10);
        p.line(Cp437String("  1. Afrikkaan"));
        p.line(Cp437String(std::string(80, ' ')));
    }
    EXPECT_EQ(p.taken(), "  1. Afrikkaan\n\n  1. Afrikkaan\n");
}

TEST(PlainWriter, RowsAreWrittenAsTheScreenShowsThemAlsoOverOlderText) {
    Plain p;
    p.at(8);
    p.line(Cp437String("vanha rivi"));
    // Column 7 is the "r" of "rivi", so "uusi" replaces just that word. The whole row is written
    // again, with the "vanha" that still stands before it.
    p.at(8, 7);
    p.line(Cp437String("uusi"));
    EXPECT_EQ(p.taken(), "vanha rivi\n\nvanha uusi\n");
}

// Each rejection takes three rows, so eight of them from row 27 scroll the 30-row screen again and
// again. Rows that move up must not be taken for new ones.
TEST(PlainWriter, RejectionsAtTheBottomWriteEachRejectionOnce) {
    Plain p;
    p.at(27);
    for (int n = 0; n < 8; ++n) p.h.type("x\n");
    // One read_number call uses up all nine lines, asking again until it gets a number, so they
    // must be queued beforehand.
    p.h.type("5\n");
    EXPECT_EQ(read_number(p.h.console, ""), 5.0f);
    std::string expected = "? ";
    for (int n = 0; n < 8; ++n) expected += "x\n\nRedo from start\n? ";
    EXPECT_EQ(p.taken(), expected + "5\n");
}

TEST(PlainWriter, ALongLineIsWrittenWholeAfterItsPromptAndTheRowsBelowFollowIt) {
    Plain p;
    p.at(28);
    // The prompt with its "? " is 18 characters, so the line has 118 and covers two screen rows of
    // 80. It is still written without a break at column 80, and "seuraava" follows with no empty
    // line between.
    std::string name(100, 'a');
    p.h.type(name + "\n");
    read_text(p.h.console, "Kirjoita nimesi:");
    p.line(Cp437String("seuraava"));
    EXPECT_EQ(p.taken(), "Kirjoita nimesi:? " + name + "\nseuraava\n");
}

TEST(PlainWriter, CtrlCStartsTheBreakOnALineOfItsOwn) {
    for (bool print_typed_lines : {true, false}) {
        Plain p(print_typed_lines);
        p.at(9);
        p.h.type("12");
        p.h.press(Key::typed(0x03));
        // This key answers "Hit any key"; it has to come after Ctrl+C, or it would enter the 12 as
        // a line.
        p.h.type("\n");
        read_number(p.h.console, "");
        // The line end before "*Break*" is written in both cases, because Ctrl+C, unlike Enter,
        // gives the terminal no line end to echo.
        EXPECT_EQ(p.taken(), std::string("? ") + (print_typed_lines ? "12" : "") +
                                 "\n*Break*\nHit any key to return to system\n")
            << print_typed_lines;
        EXPECT_TRUE(p.h.console.finished);
    }
}

TEST(PlainWriter, EndOfInputInALineEndsItWithWhatWasTyped) {
    for (bool print_typed_lines : {true, false}) {
        Plain p(print_typed_lines);
        // No line end is queued, so the input ends inside the line. The writer then ends the line
        // itself even when typed lines are not printed, as no Enter was echoed.
        p.h.type("Vuk");
        read_text(p.h.console, "Kirjoita nimesi");
        EXPECT_EQ(p.taken(), std::string("Kirjoita nimesi? ") + (print_typed_lines ? "Vuk" : "") + "\n");
    }
}

TEST(PlainWriter, TheWaitForAKeyEndsTheRowAndTheEditorsEchoIsNotWritten) {
    Plain p;
    p.h.press(Key::typed(0x14));  // Ctrl+T: the function-key line on row 30
    p.h.type("1\n");
    read_number(p.h.console, "");
    // Printed without a line end: the wait for a key must still bring the row out complete, or the
    // player would wait before unfinished text.
    print_text(p.h.console, Text(" hei hei"));
    p.h.type("x");
    wait_key(p.h.console);
    EXPECT_EQ(p.taken(), "? 1\n hei hei\n");
}

TEST(PlainWriter, TextInColourZeroIsInvisibleAndGlyphsAreUnicode) {
    Plain p;
    print_text(p.h.console, Text("visible"));
    set_color(p.h.console, 0);
    print_text(p.h.console, Text(" hidden"));
    // The hidden text counts as blanks, and blanks at the end of a row are dropped, so only
    // "visible" is left.
    line_end(p.h.console);
    set_color(p.h.console, 7);
    // The length is given because the bytes include a zero, where a plain C string would end.
    p.line(Cp437String(std::string("\x01\xCD\x00\xE1", 4)));  // a smiley, a double line, a blank, sharp s
    EXPECT_EQ(p.taken(), "visible\n\u263A\u2550 \u00DF\n");
}

}  // namespace
}  // namespace matka
