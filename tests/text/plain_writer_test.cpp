// The text layer and its plain writer fed the account of a real console
// driven by hand: what they write for the game's printing, the prompts, the
// lines typed there, the scrolls, the clears, Ctrl+C and the end, in the
// exact form and the form that is read.
#include "text/plain_writer.h"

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
    explicit Plain(bool print_typed_lines = true, bool keep_decoration = true)
        : writer(PlainForm{.print_typed_lines = print_typed_lines, .keep_decoration = keep_decoration}) {
        h.console.account_readers.push_back(this);
        set_screen_mode(h.console, 12);
        set_color(h.console, 10);
    }
    void read(const AccountEvent& event) override { text += writer.read(event); }
    // What was written since the last call.
    std::string taken() { return std::exchange(text, {}); }
    void at(int row, int column = 1) { locate(h.console, row, column); }
    void line(const Cp437String& bytes) { print_line(h.console, bytes); }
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
        p.h.press(Key::of(KeyCode::backspace));
        EXPECT_EQ(p.answer("3\n"), 3.0f);
        EXPECT_EQ(p.taken(), print_typed_lines ? "? 3\n" : "? ");
    }
}

TEST(PlainWriter, ARowPrintedAgainIsWrittenAgainAndAnErasedRowIsNot) {
    Plain p;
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
    p.at(8, 7);
    p.line(Cp437String("uusi"));
    EXPECT_EQ(p.taken(), "vanha rivi\n\nvanha uusi\n");
}

TEST(PlainWriter, RejectionsAtTheBottomWriteEachRejectionOnce) {
    Plain p;
    p.at(27);
    for (int n = 0; n < 8; ++n) p.h.type("x\n");
    p.h.type("5\n");
    EXPECT_EQ(read_number(p.h.console, ""), 5.0f);
    std::string expected = "? ";
    for (int n = 0; n < 8; ++n) expected += "x\n\nRedo from start\n? ";
    EXPECT_EQ(p.taken(), expected + "5\n");
}

TEST(PlainWriter, ALongLineIsWrittenWholeAfterItsPromptAndTheRowsBelowFollowIt) {
    Plain p;
    p.at(28);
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
        p.h.type("\n");
        read_number(p.h.console, "");
        EXPECT_EQ(p.taken(), std::string("? ") + (print_typed_lines ? "12" : "") +
                                 "\n*Break*\nHit any key to return to system\n")
            << print_typed_lines;
        EXPECT_TRUE(p.h.console.finished);
    }
}

TEST(PlainWriter, EndOfInputInALineEndsItWithWhatWasTyped) {
    for (bool print_typed_lines : {true, false}) {
        Plain p(print_typed_lines);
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
    line_end(p.h.console);
    set_color(p.h.console, 7);
    p.line(Cp437String(std::string("\x01\xCD\x00\xE1", 4)));  // a smiley, a double line, a blank, sharp s
    EXPECT_EQ(p.taken(), "visible\n\u263A\u2550 \u00DF\n");
}

// Text put on the row of the line just taken, behind the line, is a line
// of its own right after it; anything else there later, and anything on that
// row after a clear, is a row like any other.
TEST(PlainWriter, TextBehindTheLineJustTakenAndOnItsRowLater) {
    struct Case {
        const char* what;
        void (*after)(Plain&);
        const char* expected;
    };
    const Case cases[] = {
        {"behind the line, then further along its row",
         [](Plain& p) {
             p.at(5, 10);
             p.line(Cp437String("a"));
             p.at(5, 20);
             p.line(Cp437String("b"));
         },
         "? 12\n     a\n\n? 12     a         b\n"},
        {"after a clear",
         [](Plain& p) {
             clear_screen(p.h.console);
             p.at(5, 10);
             p.line(Cp437String("Pisteit\x84: 1"));
         },
         "? 12\n\n         Pisteit\u00e4: 1\n"},
        {"before the line's end",
         [](Plain& p) {
             p.at(5, 2);
             p.line(Cp437String("!"));
         },
         "? 12\n\n?!12\n"},
    };
    for (const Case& c : cases) {
        Plain p;
        p.at(5);
        EXPECT_EQ(p.answer("12\n"), 12.0f);
        c.after(p);
        EXPECT_EQ(p.taken(), c.expected) << c.what;
    }
}

// The form that is read leaves the rows of decoration out, and the frame's
// edges around a line; the empty line before a row left out goes before
// the next row written. The exact form keeps every row as it shows.
TEST(PlainWriter, TheReadFormLeavesDecorationOutAndTheExactFormKeepsIt) {
    struct Case {
        bool keep_decoration;
        const char* expected;
    };
    const Case cases[] = {
        {false, "Tervetuloa\n\n Mihin?\n\n  1. Afrikkaan\n? "},
        {true, "* * * * *\n*   Tervetuloa   *\n* * * * *\n\n Mihin?\n ------\n\n ------\n  1. Afrikkaan\n? "},
    };
    for (const Case& c : cases) {
        Plain p(true, c.keep_decoration);
        p.line(Cp437String("* * * * *"));
        p.line(Cp437String("*   Tervetuloa   *"));
        p.line(Cp437String("* * * * *"));
        p.at(10);
        p.line(Cp437String(" Mihin?"));
        p.line(Cp437String(" ------"));
        p.at(13);
        p.line(Cp437String(" ------"));
        p.line(Cp437String("  1. Afrikkaan"));
        p.h.type("1\n");
        read_number(p.h.console, "");
        EXPECT_EQ(p.taken(), std::string(c.expected) + "1\n") << c.keep_decoration;
    }
}

}  // namespace
}  // namespace matka
