// The reads as the player meets them: the prompt, the echo, the rows that a
// rejected line leaves, the cursor while typing, the scroll at the bottom,
// Ctrl+T, Ctrl+C and the end of input.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/line_input.h"
#include "console/music.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

// Each test queues keys on a headless console, runs a read on it, and then compares the returned
// value with the rows, cursor and program state the read leaves behind. Keys are queued before the
// read, or handed over by the on_key_request hook while it waits, because a read that runs out of
// keys takes that as the end of input and finishes the program. A finished console answers further
// reads at once without taking keys, so tests that go on after such an ending, or need a clean
// screen per case, make their own Headless.
struct LineInputTest : ::testing::Test {
    void SetUp() override { set_screen_mode(h.console, 12); }
    std::string row(int r) const { return row_text(h.console.screen, r); }
    int cursor_row() const { return h.console.state.cursor_row; }
    int cursor_column() const { return h.console.state.cursor_column; }
    Headless h;
};

struct PromptCase {
    std::string_view prompt;  // code page 437
    std::string_view shown;   // UTF-8
};

// The question mark is added whatever the prompt ends with: a colon stays and gives ":?", and an
// empty prompt still shows "? ".
TEST_F(LineInputTest, ThePromptIsFollowedDirectlyByAQuestionMarkAndABlank) {
    const PromptCase cases[] = {
        {"", "? Matti"},
        {"Kirjoita nimesi:", "Kirjoita nimesi:? Matti"},
        {"Kirjoita nimesi", "Kirjoita nimesi? Matti"},
    };
    int r = 1;
    for (const PromptCase& c : cases) {
        locate(h.console, r, 1);
        h.type("Matti\n");
        EXPECT_EQ(read_text(h.console, c.prompt), "Matti");
        EXPECT_EQ(row(r), c.shown);
        EXPECT_EQ(cursor_row(), r + 1);
        EXPECT_EQ(cursor_column(), 1);
        // The read leaves the cursor on row r + 1, so the prompts stand on rows 1, 3 and 5 with an
        // empty row between them.
        r += 2;
    }
}

// The prompt has 16 characters and only 10 cells are left from column 71, so it is split after
// "Kirjoita n" instead of moving whole to row 4.
TEST_F(LineInputTest, ThePromptIgnoresTheFitRule) {
    locate(h.console, 3, 71);
    h.type("Matti\n");
    read_text(h.console, "Kirjoita nimesi:");
    EXPECT_EQ(row(3), std::string(70, ' ') + "Kirjoita n");
    EXPECT_EQ(row(4), "imesi:? Matti");
}

// All four lines are queued before the first read, so each read must stop at its own Enter and
// leave the rest. The blanks around 2 are echoed but do not count in the number; row_text drops
// those at the end of a row, which is why the last row is "?" and not "? ".
TEST_F(LineInputTest, KeysTypedAheadAreTakenInOrder) {
    h.type("1\n  2  \nOlette laulaneet\n\n");
    EXPECT_EQ(read_number(h.console, ""), 1.0f);
    EXPECT_EQ(read_number(h.console, ""), 2.0f);
    EXPECT_EQ(read_text(h.console, ""), "Olette laulaneet");
    EXPECT_EQ(read_number(h.console, ""), 0.0f);  // Enter alone reads as 0
    EXPECT_EQ(row(1), "? 1");
    EXPECT_EQ(row(2), "?   2");
    EXPECT_EQ(row(3), "? Olette laulaneet");
    EXPECT_EQ(row(4), "?");
}

// The rows run down to the accepted "? 7", so their count also gives the row where the cursor must
// end.
struct RejectionCase {
    std::string_view typed;
    std::vector<std::string_view> rows;  // from row 10 on; "keep" is the row left as it was
};

// For "abc" the rows are 10 "? abc", 11 untouched, 12 the message and 13 "? 7", with the cursor
// then on 14. An extra message such as "Overflow" pushes the second prompt one row further down.
TEST_F(LineInputTest, ARejectedLineSkipsARowAndAsksAgain) {
    const RejectionCase cases[] = {
        {"abc", {"? abc", "keep", "Redo from start", "? 7"}},
        {"1,5", {"? 1,5", "keep", "Redo from start", "? 7"}},
        {"1e999", {"? 1e999", "keep", "Overflow", "Redo from start", "? 7"}},
        {"5.5%", {"? 5.5%", "keep", "Type mismatch", "Redo from start", "? 7"}},
        // A typed line over two rows; one that fills its row exactly leaves no empty row.
        {std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
         {"? aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
          "aaaaaaaaaaaaaaaaaaaaaa", "keep", "Redo from start", "? 7"}},
        {std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
         {"? aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "keep",
          "Redo from start", "? 7"}},
    };
    for (const RejectionCase& c : cases) {
        Headless g;
        set_screen_mode(g.console, 12);
        // Something stands on the row under the typed line before the read.
        int skipped = 0;
        // Finds the row to be skipped: index 1 gives row 11 for "abc", index 2 gives row 12 for
        // the line that wraps.
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            if (c.rows[i] == "keep") skipped = 10 + static_cast<int>(i);
        locate(g.console, skipped, 1);
        print_text(g.console, "keep");
        locate(g.console, 10, 1);
        g.type(c.typed);
        // The 7 answers the repeated prompt; without it the second attempt would meet the end of
        // input and return 0.
        g.type("\n7\n");
        EXPECT_EQ(read_number(g.console, ""), 7.0f) << c.typed;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(row_text(g.console.screen, 10 + static_cast<int>(i)), c.rows[i]) << c.typed << " row " << i;
        EXPECT_EQ(g.console.state.cursor_row, 10 + static_cast<int>(c.rows.size()));
        EXPECT_EQ(g.console.state.cursor_column, 1);
    }
}

// The bare comma makes two items, so the line is rejected and the whole prompt is shown again.
// Quotes keep the comma inside one item and are not part of the returned text.
TEST_F(LineInputTest, ReadTextRejectsASecondItem) {
    locate(h.console, 10, 1);
    h.type("Matti, Teppo\n\"Matti, Teppo\"\n");
    EXPECT_EQ(read_text(h.console, "Kirjoita nimesi:"), "Matti, Teppo");
    EXPECT_EQ(row(10), "Kirjoita nimesi:? Matti, Teppo");
    EXPECT_EQ(row(12), "Redo from start");
    EXPECT_EQ(row(13), "Kirjoita nimesi:? \"Matti, Teppo\"");
}

TEST_F(LineInputTest, MessagesAndEchoAreInTheTextColour) {
    set_color(h.console, 4);
    h.type("x\n1\n");
    read_number(h.console, "");
    // "Redo from start" is 15 characters long and stands on row 3, because row 2 is the skipped
    // one. Column 3 of row 1 is the typed x behind "? ".
    for (int column = 1; column <= 15; ++column) EXPECT_EQ(h.console.screen.at(3, column).color, 4);
    EXPECT_EQ(h.console.screen.at(1, 3).color, 4);
}

// "? " and 100 characters need 80 + 22 cells. Wrapping from row 29 scrolls once and Enter scrolls
// again, so the line ends up on rows 27 and 28. Home must still find the line's first cell after
// the wrap has moved it up.
TEST_F(LineInputTest, AtTheBottomTheTypedLineScrollsTheScreenAndRow30Stays) {
    locate(h.console, 30, 1);
    print_text(h.console, "row 30");
    locate(h.console, 29, 1);
    h.type(std::string(100, 'a'));
    h.press(Key::of(KeyCode::home));
    h.type("Z\n");
    EXPECT_EQ(read_text(h.console, ""), std::string("Z").append(99, 'a'));
    EXPECT_EQ(row(27), "? Z" + std::string(77, 'a'));
    EXPECT_EQ(row(28), std::string(22, 'a'));
    EXPECT_EQ(row(29), "");
    EXPECT_EQ(row(30), "row 30");
    EXPECT_EQ(cursor_row(), 29);

    // Four line ends at row 29 move "? abc" up to row 25: its own Enter, the skipped row, the
    // message and the Enter after 5.
    h.type("abc\n5\n");
    EXPECT_EQ(read_number(h.console, ""), 5.0f);
    EXPECT_EQ(row(25), "? abc");
    EXPECT_EQ(row(26), "");
    EXPECT_EQ(row(27), "Redo from start");
    EXPECT_EQ(row(28), "? 5");
    EXPECT_EQ(row(30), "row 30");
}

struct CursorSeen {
    CursorShape shape;
    int row;
    int column;
};

TEST_F(LineInputTest, TheCursorIsPresentedOnceBeforeEachKey) {
    std::vector<CursorSeen> seen;
    // The hook runs when a key is asked for, so it records the cursor as the player sees it before
    // that key takes effect.
    h.keyboard.on_key_request = [&] {
        seen.push_back({h.display.cursor.shape, h.display.cursor.row, h.display.cursor.column});
    };
    locate(h.console, 10, 1);
    h.type("ab");
    h.press(Key::of(KeyCode::left));
    h.press(Key::of(KeyCode::insert));
    h.type("c\n");
    int draws_before = h.display.draws;
    EXPECT_EQ(read_text(h.console, ""), "acb");
    EXPECT_EQ(h.display.draws - draws_before, 6);
    ASSERT_EQ(seen.size(), 6u);
    // Column 3 is the cell behind "? ". Typing a and b moves to 4 and 5, Left goes back to 4,
    // Insert changes only the shape, and the inserted c moves to 5. The sixth entry is the wait
    // for Enter.
    const CursorSeen expected[] = {
        {CursorShape::full_cell, 10, 3}, {CursorShape::full_cell, 10, 4},  {CursorShape::full_cell, 10, 5},
        {CursorShape::full_cell, 10, 4}, {CursorShape::lower_half, 10, 4}, {CursorShape::lower_half, 10, 5},
    };
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].shape, expected[i].shape) << i;
        EXPECT_EQ(seen[i].row, expected[i].row) << i;
        EXPECT_EQ(seen[i].column, expected[i].column) << i;
    }

    seen.clear();
    h.type("q");
    wait_key(h.console);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].shape, CursorShape::hidden);
    // The read left the cursor on row 11, so an echoed q would show there.
    EXPECT_EQ(row(11), "");  // nothing echoed
    EXPECT_FALSE(h.console.finished);
}

// The line holds 255 bytes, so the 256th x is refused and Up is refused after it. Neither changes
// the returned text.
TEST_F(LineInputTest, RefusedKeysBeep) {
    h.console.music.test_hooks.keep_history = true;
    h.type(std::string(256, 'x'));
    h.press(Key::of(KeyCode::up));
    h.type("\n");
    EXPECT_EQ(read_text(h.console, ""), std::string(255, 'x'));
    wait_until_quiet(h.console.music);
    int beeps = 0;
    for (const MusicEntry& entry : h.console.music.test_hooks.history)
        if (entry.frequency == BEEP_FREQUENCY) ++beeps;
    EXPECT_EQ(beeps, 1);  // the second refusal came while the first beep sounded
}

// Byte 0x14 is Ctrl+T, which works inside a read without ending it. While the key line is on,
// locating row 30 ends the program with a nonzero exit code; pressing Ctrl+T twice gives the row
// back.
TEST_F(LineInputTest, WhileTheFunctionKeyLineShowsRow30CannotBeLocated) {
    h.press(Key::typed(0x14));
    h.type("1\n");
    read_number(h.console, "");
    EXPECT_EQ(row(30).substr(0, 10), "1       2 ");
    locate(h.console, 30, 1);
    EXPECT_TRUE(h.console.finished);
    EXPECT_NE(h.console.exit_code, 0);

    Headless g;
    set_screen_mode(g.console, 12);
    g.press(Key::typed(0x14));
    g.press(Key::typed(0x14));
    g.type("1\n");
    read_number(g.console, "");
    EXPECT_EQ(row_text(g.console.screen, 30), "");
    locate(g.console, 30, 1);
    EXPECT_FALSE(g.console.finished);
}

TEST_F(LineInputTest, CtrlCAndCtrlBreakEndTheProgramAfterOneFreshKey) {
    for (Key break_key : {Key::typed(0x03), Key::of(KeyCode::ctrl_break)}) {
        Headless g;
        set_screen_mode(g.console, 12);
        locate(g.console, 10, 1);
        bool key_given = false;
        CursorShape shape_at_message = CursorShape::full_cell;
        // The q is handed over only once the message is on the display, which makes it a fresh
        // key; key_given keeps it to a single q.
        g.keyboard.on_key_request = [&] {
            if (!key_given && row_text(g.display.screen, 11) == "Hit any key to return to system") {
                shape_at_message = g.display.cursor.shape;
                g.type("q");
                key_given = true;
            }
        };
        g.type("123");
        g.press(Key::of(KeyCode::home));
        g.press(break_key);
        g.type("xyz\n");  // typed ahead of the message: not the key press it waits for
        EXPECT_EQ(read_number(g.console, ""), 0.0f);
        // Home had put the edit position on the 1, yet *Break* is printed behind the whole line
        // and overwrites nothing.
        EXPECT_EQ(row_text(g.console.screen, 10), "? 123*Break*");
        EXPECT_EQ(row_text(g.console.screen, 11), "Hit any key to return to system");
        EXPECT_TRUE(key_given);
        EXPECT_EQ(shape_at_message, CursorShape::hidden);
        EXPECT_EQ(g.keyboard.keys_taken, 6);  // 1, 2, 3, Home, the break, q
        // With only six keys taken, an empty queue shows that the keys typed ahead were thrown
        // away, not left for a later read.
        EXPECT_TRUE(g.keyboard.keys.empty());
        EXPECT_TRUE(g.console.finished);
        EXPECT_EQ(g.console.exit_code, 0);
        EXPECT_TRUE(g.display.restored);
        // The game unwinds: every further read returns at once.
        g.type("5\n");
        EXPECT_EQ(read_number(g.console, ""), 0.0f);
        EXPECT_EQ(read_text(g.console, ""), "");
        EXPECT_EQ(g.keyboard.keys_taken, 6);
    }
}

// "? " and 78 characters fill row 10 exactly, so the message starts at column 1 of row 11 with no
// empty row between, although Home had moved the cursor back to row 10.
TEST_F(LineInputTest, TheBreakMessageFollowsAWrappedLine) {
    locate(h.console, 10, 1);
    h.type(std::string(78, 'a'));
    h.press(Key::of(KeyCode::home));
    h.press(Key::typed(0x03));
    h.type("q");
    read_text(h.console, "");
    EXPECT_EQ(row(11), "*Break*");
    EXPECT_EQ(row(12), "Hit any key to return to system");
}

// A line without its Enter is dropped: "12" reads as 0 and "ab" as an empty text. The exit code
// stays 0, and a wait for a single key with nothing queued ends the same way.
TEST_F(LineInputTest, TheEndOfInputEndsTheProgramCleanly) {
    h.type("12");
    EXPECT_EQ(read_number(h.console, ""), 0.0f);
    EXPECT_TRUE(h.console.finished);
    EXPECT_EQ(h.console.exit_code, 0);
    EXPECT_TRUE(h.display.restored);

    Headless g;
    set_screen_mode(g.console, 12);
    g.type("ab");
    EXPECT_EQ(read_text(g.console, ""), "");
    EXPECT_TRUE(g.console.finished);

    Headless k;
    set_screen_mode(k.console, 12);
    wait_key(k.console);
    EXPECT_TRUE(k.console.finished);
    EXPECT_EQ(k.console.exit_code, 0);
}

}  // namespace
}  // namespace matka
