// The plain writer on screens built by hand: what each draw prints, given
// the grid and the cursor it is fed and the keys the keyboard posted.
#include "frontends/plain/plain_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/cp437.h"

namespace matka {
namespace {

// A screen to draw: rows written as UTF-8 (the game's colour 10), scrolled
// as the console scrolls rows 1 to 29, and a cursor.
struct Screen {
    ScreenGrid grid;
    CursorMark cursor;

    void put(int row, std::string_view utf8, int column = 1, std::uint8_t color = 10) {
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            auto lead = static_cast<unsigned char>(utf8[i]);
            char32_t c = lead;
            if (lead >= 0xC0) {  // the two-byte letters of the tests (ä, ö, ═)
                int extra = lead >= 0xE0 ? 2 : 1;
                c = lead & (lead >= 0xE0 ? 0x0Fu : 0x1Fu);
                for (int k = 0; k < extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
            }
            grid.at(row, column++) = Cell{unicode_to_cp437(c).value_or('?'), color};
        }
    }
    void erase(int row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) grid.at(row, column) = Cell{' ', 10};
    }
    void scroll(int rows) {
        for (int n = 0; n < rows; ++n) {
            for (int row = 1; row < 29; ++row)
                for (int column = 1; column <= SCREEN_COLUMNS; ++column)
                    grid.at(row, column) = grid.at(row + 1, column);
            erase(29);
        }
    }
    // The line editor waits after "? " on `row`.
    void prompt(int row, std::string_view before = "") {
        put(row, std::string(before) + "? ");
        cursor = {row, static_cast<int>(before.size()) + 3, CursorShape::full_cell, 10};
    }
    void no_cursor() { cursor.shape = CursorShape::hidden; }
};

struct Plain {
    explicit Plain(bool print_typed_lines = true) : writer(print_typed_lines) {}
    std::string draw(const Screen& screen) { return writer.draw(screen.grid, screen.cursor); }
    void type(std::string_view line) {
        for (char c : line) writer.key_posted(c == '\n' ? Key::of(KeyCode::enter) : Key::typed(static_cast<std::uint8_t>(c)));
    }
    PlainWriter writer;
};

// The first screen of a game, in short: a box, the header, a menu, a prompt.
Screen first_screen() {
    Screen s;
    s.put(1, "* * * *");
    s.put(2, "*  Tervetuloa   *");
    s.put(4, "Pisteitä:  0 ", 10, 14);
    s.put(6, " Mihin?");
    s.put(7, "");
    s.put(8, "  1. Afrikkaan");
    s.prompt(9);
    return s;
}

TEST(PlainWriter, PrintsTheScreenAsLinesWithOneEmptyLineForEachGapAndThePromptOpen) {
    Plain plain;
    Screen s = first_screen();
    EXPECT_EQ(plain.draw(s), "* * * *\n*  Tervetuloa   *\n\n         Pisteitä:  0\n\n Mihin?\n\n  1. Afrikkaan\n? ");
    EXPECT_EQ(plain.draw(s), "") << "nothing new";
    EXPECT_EQ(plain.writer.finish(), "\n");
}

TEST(PlainWriter, ANewTurnPrintsTheChangedHeaderAndTheNewTextOnlyAfterOneEmptyLine) {
    Plain plain;
    Screen s = first_screen();
    plain.draw(s);
    plain.type("1\n");
    s.put(4, "Pisteitä:  1 ", 10, 14);
    for (int row = 6; row <= 9; ++row) s.erase(row);
    s.put(6, " Afrikassa.");
    s.put(8, " 1. Lippu");
    s.put(9, " 2. Kotiin");  // where the answer stood
    s.prompt(10);
    EXPECT_EQ(plain.draw(s), "1\n\n         Pisteitä:  1\n\n Afrikassa.\n\n 1. Lippu\n 2. Kotiin\n? ");

    // An unscored turn: the header stays, the text is new.
    plain.type("\n");
    for (int row = 6; row <= 10; ++row) s.erase(row);
    s.put(6, " Olet jo käynyt.");
    s.prompt(7);
    EXPECT_EQ(plain.draw(s), "\n\n Olet jo käynyt.\n? ");
}

TEST(PlainWriter, TheTypedLineFollowsItsPromptUnlessTheTerminalEchoedIt) {
    for (bool print_typed_lines : {true, false}) {
        Plain plain(print_typed_lines);
        Screen s = first_screen();
        plain.draw(s);
        plain.type("abc\n");
        s.put(9, "? abc");
        s.put(11, "Redo from start");
        s.prompt(12);
        EXPECT_EQ(plain.draw(s), std::string(print_typed_lines ? "abc\n" : "") + "\nRedo from start\n? ")
            << print_typed_lines;
    }
}

TEST(PlainWriter, RejectionsThatScrollPrintEachRejectionOnceAndNothingElseAgain) {
    Plain plain;
    Screen s = first_screen();
    s.erase(9);
    s.prompt(27);
    plain.draw(s);
    // Each rejection: the line, a skipped row, "Redo from start", the prompt
    // again; at the bottom the rows repeat, so only the typed line tells how
    // far the screen went.
    int prompt_row = 27;
    for (int n = 0; n < 8; ++n) {
        plain.type("x\n");
        s.put(prompt_row, "? x");
        int redo_row = prompt_row + 2;
        int shift = std::max(0, redo_row + 1 - 29);
        s.scroll(shift);
        s.put(redo_row - shift, "Redo from start");
        prompt_row = redo_row + 1 - shift;
        s.prompt(prompt_row);
        EXPECT_EQ(plain.draw(s), "x\n\nRedo from start\n? ") << n;
    }
}

TEST(PlainWriter, AScrollThenTheSameTextWrittenInPlaceAgainPrintsOnlyWhatChanged) {
    // The answer at the bottom scrolls the screen by one row; the next turn
    // writes its header and the same menu where they stood.
    Plain plain;
    Screen s = first_screen();
    s.erase(9);
    s.put(4, "Pisteitä:  1 ", 10, 14);
    s.put(27, " Väärä numero!");
    s.prompt(29);
    plain.draw(s);
    plain.type("2\n");
    s.put(29, "? 2");
    s.scroll(1);
    s.put(4, "Pisteitä:  0 ", 10, 14);
    s.put(6, " Mihin?");
    s.put(8, "  1. Afrikkaan");
    s.prompt(9);
    EXPECT_EQ(plain.draw(s), "2\n\n         Pisteitä:  0\n\n? ");
}

TEST(PlainWriter, NewTextLikeOlderTextFurtherDownIsNoScroll) {
    Plain plain;
    Screen s = first_screen();
    s.erase(9);
    s.put(25, "? abc");
    s.put(27, "Redo from start");
    s.prompt(12);
    plain.draw(s);
    plain.type("abc\n");
    s.put(12, "? abc");
    s.put(14, "Redo from start");
    s.prompt(15);
    EXPECT_EQ(plain.draw(s), "abc\n\nRedo from start\n? ");
}

TEST(PlainWriter, ALineBeingEditedIsLeftAloneUntilItIsTaken) {
    Plain plain;
    Screen s = first_screen();
    plain.draw(s);
    s.put(9, "? 1");
    s.cursor.column = 4;
    EXPECT_EQ(plain.draw(s), "");
    s.put(9, "? 12");
    s.cursor.column = 5;
    EXPECT_EQ(plain.draw(s), "");
    plain.type("12\n");
    s.put(10, " Väärä numero!");
    s.prompt(11);
    EXPECT_EQ(plain.draw(s), "12\n Väärä numero!\n? ");
}

TEST(PlainWriter, ALineTheScreenNoLongerShowsIsTakenFromTheKeys) {
    // A line typed with editing keys and covered by the next turn at once:
    // what the last draw showed of it is all that is known.
    Plain plain;
    Screen s = first_screen();
    plain.draw(s);
    s.put(9, "? 7");
    s.cursor.column = 4;
    plain.draw(s);
    plain.writer.key_posted(Key::of(KeyCode::backspace));
    plain.type("\n");
    s.erase(9);
    s.prompt(9, "Kirjoita nimesi:");
    EXPECT_EQ(plain.draw(s), "7\n\nKirjoita nimesi:? ");
}

TEST(PlainWriter, CtrlCPrintsTheBreakAfterThePromptAlsoWhenLinesAreEchoed) {
    Plain plain(false);
    Screen s = first_screen();
    plain.draw(s);
    plain.writer.key_posted(Key::typed(0x03));
    s.put(9, "? *Break*");
    s.put(10, "Hit any key to return to system");
    s.no_cursor();
    EXPECT_EQ(plain.draw(s), "*Break*\nHit any key to return to system\n");
    EXPECT_EQ(plain.writer.finish(), "");
}

TEST(PlainWriter, EndOfInputInALineEndsItWithWhatWasTyped) {
    for (bool print_typed_lines : {true, false}) {
        Plain plain(print_typed_lines);
        Screen s = first_screen();
        plain.draw(s);
        s.put(9, "? Vuk");
        s.no_cursor();  // the last draw, the line not taken
        EXPECT_EQ(plain.draw(s), "");
        EXPECT_EQ(plain.writer.finish(), print_typed_lines ? "Vuk\n" : "\n");
    }
}

TEST(PlainWriter, AnErasedAreaAndTheMenuBelowItPrintOnlyWhatChanged) {
    // The day's best: rows erased below, the replay prompt anew above.
    Plain plain;
    Screen s;
    s.put(16, "  Mitä nyt teet?");
    s.prompt(21);
    plain.draw(s);
    plain.type("3\n");
    s.put(21, "? 3");
    s.put(24, "(MAXimi-pisteet)  paras 12");
    s.prompt(26);
    EXPECT_EQ(plain.draw(s), "3\n\n(MAXimi-pisteet)  paras 12\n\n? ");
    plain.type("\n");
    s.erase(24);
    s.erase(26);
    s.erase(21);
    s.prompt(21);
    EXPECT_EQ(plain.draw(s), "\n\n? ");
}

TEST(PlainWriter, TextInColourZeroIsInvisibleAndGlyphsAreUnicode) {
    Plain plain;
    Screen s;
    s.put(1, "visible");
    s.put(1, " hidden", 8, 0);
    s.grid.at(2, 1) = Cell{0x01, 7};   // the smiley of the control range
    s.grid.at(2, 2) = Cell{0xCD, 7};   // double horizontal box drawing
    s.grid.at(2, 3) = Cell{0x00, 7};   // a blank
    s.grid.at(2, 4) = Cell{0xE1, 7};   // sharp s / beta
    EXPECT_EQ(plain.draw(s), "visible\n\u263A\u2550 \u00DF\n");
}

}  // namespace
}  // namespace matka
