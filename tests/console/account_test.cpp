// The console's account, kept by the headless front end: each thing the
// console does told once, in order, with its place, as a reader needs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/line_input.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

// One event in a line: its kind and the fields that kind uses.
std::string describe(const AccountRecord::Entry& entry) {
    // Only the fields that the kind uses are printed, so a test compares plain strings and a
    // failure shows both sides readably. Places read as "row,column", and text stays in code page
    // 437 bytes.
    const AccountEvent& e = entry.event;
    auto at = [&] { return std::to_string(e.row) + "," + std::to_string(e.column); };
    switch (e.kind) {
        case AccountKind::text: return "text " + at() + " c" + std::to_string(e.color) + " '" + entry.text + "'";
        case AccountKind::line_end: return "line_end " + std::to_string(e.row);
        case AccountKind::scroll:
            return "scroll " + std::to_string(e.row) + "-" + std::to_string(e.last_row) + " by " + std::to_string(e.count);
        case AccountKind::clear_screen: return "clear_screen";
        case AccountKind::clear_area: return "clear_area " + std::to_string(e.row) + "-" + std::to_string(e.last_row);
        case AccountKind::prompt: return "prompt " + at() + " '" + entry.text + "'";
        case AccountKind::editing:
            return "editing " + at() + " '" + entry.text + "' caret " + std::to_string(e.caret) +
                   (e.insert ? " insert" : " overwrite");
        case AccountKind::line_taken: {
            // Indexed by the numeric value of `ending`, so the order of these words has to follow
            // the order of LineEnding's values.
            const char* how[] = {"enter", "break", "end_of_input"};
            return "line_taken " + at() + " '" + entry.text + "' " + how[static_cast<int>(e.ending)];
        }
        case AccountKind::rejection: return "rejection " + std::to_string(static_cast<int>(e.rejection));
        case AccountKind::wait_key: return "wait_key";
        case AccountKind::end: return "end " + std::to_string(e.count);
    }
    // Reached only by a kind the switch doesn't name; the "?" then fails the comparison.
    return "?";
}

// A console in colour 10 whose account is already being kept. `seen` marks how far the tests have
// read, so each check covers only what its own steps caused.
struct AccountTest : ::testing::Test {
    void SetUp() override {
        h.keep_account();
        set_screen_mode(h.console, 12);
        set_color(h.console, 10);
        seen = h.account.entries.size();  // the screen mode's clear
    }
    // The events told since the last call.
    std::vector<std::string> told() {
        // Reading moves the mark: a second call in a row gives nothing, and a call whose result is
        // dropped still uses its events up.
        std::vector<std::string> lines;
        for (std::size_t i = seen; i < h.account.entries.size(); ++i) lines.push_back(describe(h.account.entries[i]));
        seen = h.account.entries.size();
        return lines;
    }
    Headless h;
    std::size_t seen = 0;
};

using Told = std::vector<std::string>;

TEST_F(AccountTest, TextIsToldARowAtATimeWithItsPlaceColourLineEndsAndScrolls) {
    locate(h.console, 8, 10);
    // Nine characters from column 10 fill columns 10 to 18, so the number starts at 19. The
    // account holds the ä as its code page 437 byte, 0x84.
    print_text(h.console, Text("Pisteitä:"));
    print_number(h.console, 12, true);
    EXPECT_EQ(told(), (Told{"text 8,10 c10 'Pisteit\x84:'", "text 8,19 c10 ' 12 '", "line_end 8"}));
    // 100 characters from row 29: the pending wrap ends the row, scrolls,
    // and the rest is told on row 29.
    locate(h.console, 29, 1);
    set_color(h.console, 14);
    // The row holds 80 characters, so the text splits into 80 and 20. The first line end comes
    // from the wrap and the second from print_line; each scrolls rows 1-29, which is why both
    // parts are told on row 29.
    print_line(h.console, Cp437String(std::string(100, 'a')));
    EXPECT_EQ(told(), (Told{"text 29,1 c14 '" + std::string(80, 'a') + "'", "line_end 29", "scroll 1-29 by 1",
                            "text 29,1 c14 '" + std::string(20, 'a') + "'", "line_end 29", "scroll 1-29 by 1"}));
    clear_screen(h.console);
    EXPECT_EQ(told(), Told{"clear_screen"});
}

TEST_F(AccountTest, APromptTheLineAsTakenAndTheEditorsEchoBetween) {
    locate(h.console, 5, 1);
    // Keys are queued before the read, which takes them in order; the Enter queued last lets it
    // return.
    h.type("1x");
    h.press(Key::of(KeyCode::backspace));
    h.type("\n");
    // An empty question still shows "? ", two characters, so the typed line starts at column 3.
    EXPECT_EQ(read_number(h.console, ""), 1.0f);
    EXPECT_EQ(told(), (Told{"text 5,1 c10 '? '", "prompt 5,3 '? '", "editing 5,3 '' caret 0 overwrite",
                            "text 5,3 c10 '1'", "editing 5,4 '1' caret 1 overwrite",  // the echo, then the line
                            "text 5,4 c10 'x'", "editing 5,5 '1x' caret 2 overwrite",
                            "text 5,4 c10 ' '", "editing 5,4 '1' caret 1 overwrite",
                            "line_taken 5,4 '1' enter", "line_end 5"}))
        << "no rejection for an acceptable line";
    h.type("Vukko\n");
    read_text(h.console, "Kirjoita nimesi");
    // Enter ended row 5, so this prompt is on row 6. Question and "? " make 17 characters, which
    // puts the typed line at column 18.
    EXPECT_EQ(told().at(2), "prompt 6,18 'Kirjoita nimesi? '");
}

TEST_F(AccountTest, RejectionsAreToldWithTheirReason) {
    struct Case {
        const char* typed;
        Rejection rejection;
    };
    for (Case c : {Case{"1,5\n", Rejection::redo_from_start}, Case{"5.5%\n", Rejection::type_mismatch},
                   Case{"1e999\n", Rejection::overflow}}) {
        h.type(c.typed);
        // A rejected line is asked for again; this acceptable one lets read_number return.
        h.type("0\n");
        read_number(h.console, "");
        bool told_once = false;
        for (const AccountRecord::Entry& entry : h.account.entries)
            if (entry.event.kind == AccountKind::rejection) {
                EXPECT_FALSE(told_once) << c.typed;
                EXPECT_EQ(entry.event.rejection, c.rejection) << c.typed;
                told_once = true;
            }
        EXPECT_TRUE(told_once) << c.typed;
        // Each case must find only its own rejection. Emptying the record leaves `seen` behind, so
        // this test reads the entries directly and not through told().
        h.account.entries.clear();
    }
}

TEST_F(AccountTest, CtrlCTheEndOfInputAndTheWaitForAKeyEachEndTheAccount) {
    locate(h.console, 3, 1);
    h.type("12");
    h.press(Key::typed(0x03));
    // The key that answers "Hit any key" after the break.
    h.type("x");
    read_number(h.console, "");
    Told events = told();
    ASSERT_GE(events.size(), 6u);
    // Only the tail is compared, past the prompt and its echoes. With "? " and "12" on the row,
    // the break comes at column 5.
    EXPECT_EQ(Told(events.end() - 6, events.end()),
              (Told{"line_taken 3,5 '12' break", "text 3,5 c10 '*Break*'", "line_end 3",
                    "text 4,1 c10 'Hit any key to return to system'", "wait_key", "end 0"}));

    // A fresh console starts at row 1, column 1. The input runs out without Enter, and what was
    // typed so far is still told as the line taken, at column 1 + 2 + 3 = 6.
    Headless ended;
    ended.keep_account();
    ended.type("Vuk");
    read_text(ended.console, "");
    EXPECT_EQ(describe(ended.account.entries.at(ended.account.entries.size() - 2)), "line_taken 1,6 'Vuk' end_of_input");
    EXPECT_EQ(describe(ended.account.entries.back()), "end 0");

    Headless waiting;
    waiting.keep_account();
    waiting.type("x");
    wait_key(waiting.console);
    // The wait is the one event: the key that ends it is not told.
    ASSERT_EQ(waiting.account.entries.size(), 1u);
    EXPECT_EQ(describe(waiting.account.entries[0]), "wait_key");
}

TEST_F(AccountTest, TheFunctionKeyLineIsToldAsTextOnRow30AndItsClear) {
    h.press(Key::typed(0x14));
    // The first Ctrl+T shows the line, the second hides it again.
    h.press(Key::typed(0x14));
    h.type("\n");
    read_number(h.console, "");
    Told events = told();
    ASSERT_GE(events.size(), 14u);
    EXPECT_EQ(events.at(2), "editing 1,3 '' caret 0 overwrite");
    EXPECT_EQ(events.at(3), "clear_area 30-30") << "hidden before it is shown";
    // Events 4 to 13 are the ten labels, from column 1 to column 73, so 8 columns apart.
    EXPECT_EQ(events.at(4), "text 30,1 c10 '1'");
    EXPECT_EQ(events.at(13), "text 30,73 c10 '10'");
    EXPECT_EQ(events.at(14), "clear_area 30-30");
}

// What a screen reader needs of the line, and no more: after each key that
// changes the line, the caret or the mode, the whole line once; a key that
// changes nothing tells nothing.
TEST_F(AccountTest, TheLineBeingEditedIsToldWholeWithItsCaretAndModeWhenAKeyChangesIt) {
    locate(h.console, 5, 1);
    std::vector<std::string> editing;
    // Goes through told(), so the echo's text events are used up too, though only the editing
    // events are returned.
    auto editing_told = [&] {
        std::vector<std::string> lines;
        for (const std::string& event : told())
            if (event.rfind("editing ", 0) == 0) lines.push_back(event);
        return lines;
    };
    h.type("12");
    // From caret 2 the keys go to 1, to 0, nowhere, and then switch to insert mode at 0.
    for (KeyCode code : {KeyCode::left, KeyCode::home, KeyCode::left, KeyCode::insert})
        h.press(Key::of(code));
    h.type("3");
    h.press(Key::of(KeyCode::home));
    h.type("4");  // Home ended insert mode: the 4 takes the 3's place
    h.press(Key::of(KeyCode::end));
    h.press(Key::of(KeyCode::backspace));
    h.type("\n");
    EXPECT_EQ(read_number(h.console, ""), 41.0f);
    // The first event is the empty line as the prompt opens, before any key. Enter adds none.
    EXPECT_EQ(editing_told(), (Told{"editing 5,3 '' caret 0 overwrite", "editing 5,4 '1' caret 1 overwrite",
                                    "editing 5,5 '12' caret 2 overwrite", "editing 5,4 '12' caret 1 overwrite",
                                    "editing 5,3 '12' caret 0 overwrite",  // Left at the start: nothing
                                    "editing 5,3 '12' caret 0 insert", "editing 5,4 '312' caret 1 insert",
                                    "editing 5,3 '312' caret 0 overwrite", "editing 5,4 '412' caret 1 overwrite",
                                    "editing 5,6 '412' caret 3 overwrite", "editing 5,5 '41' caret 2 overwrite"}));
    // A line longer than its row: the caret's cell on the row below.
    h.type(std::string(85, '7') + "\n");
    // The prompt is on row 6 and typing starts at column 3, so 78 characters fit there. The other
    // 7 go to row 7, leaving the caret at column 8.
    read_text(h.console, "");
    EXPECT_EQ(editing_told().back(), "editing 7,8 '" + std::string(85, '7') + "' caret 85 overwrite");
}

}  // namespace
}  // namespace matka
