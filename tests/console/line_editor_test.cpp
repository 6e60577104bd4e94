// The line editor fed key by key: what each key does to the line, the edit
// position, the mode and the row it is drawn on.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.h"
#include "console/line_input.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

// Keys written as text: plain characters are typed, {Name} is a named key and
// {^X} the control byte of Ctrl+X ({^@} is byte 0).
std::vector<Key> keys(std::string_view script) {
    struct Named {
        std::string_view name;
        Key key;
    };
    static const Named named[] = {
        {"Enter", Key::of(KeyCode::enter)},       {"BS", Key::of(KeyCode::backspace)},
        {"Del", Key::of(KeyCode::delete_key)},    {"Ins", Key::of(KeyCode::insert)},
        {"Home", Key::of(KeyCode::home)},         {"End", Key::of(KeyCode::end)},
        {"Left", Key::of(KeyCode::left)},         {"Right", Key::of(KeyCode::right)},
        {"CtrlLeft", Key::of(KeyCode::ctrl_left)}, {"CtrlRight", Key::of(KeyCode::ctrl_right)},
        {"CtrlEnd", Key::of(KeyCode::ctrl_end)},  {"Esc", Key::of(KeyCode::escape)},
        {"Tab", Key::of(KeyCode::tab)},           {"CtrlEnter", Key::of(KeyCode::ctrl_enter)},
        {"F1", Key::of(KeyCode::function, 1)},    {"F12", Key::of(KeyCode::function, 12)},
    };
    std::vector<Key> out;
    for (std::size_t i = 0; i < script.size();) {
        if (script[i] != '{') {
            std::size_t end = script.find('{', i);
            for (Key k : keys_for(script.substr(i, end - i))) out.push_back(k);
            i = end == std::string_view::npos ? script.size() : end;
            continue;
        }
        std::size_t close = script.find('}', i);
        std::string_view name = script.substr(i + 1, close - i - 1);
        i = close + 1;
        if (name.size() == 2 && name[0] == '^') {
            out.push_back(Key::typed(static_cast<std::uint8_t>(name[1] & 0x1F)));
            continue;
        }
        bool found = false;
        for (const Named& n : named)
            if (n.name == name) {
                out.push_back(n.key);
                found = true;
            }
        EXPECT_TRUE(found) << "unknown key " << name;
    }
    return out;
}

struct LineEditorTest : ::testing::Test {
    void SetUp() override {
        set_screen_mode(h.console, 12);
        locate(h.console, 5, 1);
        editor = start_line_editor(h.console);
    }
    KeyResult feed(std::string_view script) {
        KeyResult last = KeyResult::editing;
        for (Key k : keys(script)) last = feed_key(editor, h.console, k);
        return last;
    }
    std::string row(int r) const { return row_text(h.console.screen, r); }
    Headless h;
    LineEditor editor;
};

struct EditCase {
    std::string_view script;
    std::string_view line;  // also what row 5 shows
    std::size_t position;
    bool insert_mode;
};

// Named keys and their control-key equivalents give the same lines.
const EditCase edit_cases[] = {
    {"abc", "abc", 3, false},
    {"ä", "\x84", 1, false},                         // "ä" as its code page 437 byte
    {"a\u2302\u00A0", "a\x7F\xFF", 3, false},         // 0x7F (typed as its glyph) and up are printable
    {"abcd{Left}{Left}X", "abXd", 3, false},          // overwrite in the middle
    {"abcd{Left}{Left}{Ins}X", "abXcd", 3, true},     // insert shifts the rest right
    {"abcd{Left}{Left}{^R}X", "abXcd", 3, true},
    {"abcd{Ins}{Ins}{Left}X", "abcX", 4, false},      // Insert toggles back
    {"abcd{BS}", "abc", 3, false},
    {"abcd{^H}", "abc", 3, false},
    {"abcd{Left}{BS}", "abd", 2, false},
    {"abcd{Home}{BS}", "bcd", 0, false},              // at position 0 the character under the cursor goes
    {"{BS}", "", 0, false},
    {"abcd{Home}{Del}", "bcd", 0, false},
    {"abcd{Del}", "abcd", 4, false},                  // nothing at the end
    {"abcd{Left}{Left}{Left}{Left}{Left}X", "Xbcd", 1, false},  // Left stops at 0
    {"ab{^]}X", "aX", 2, false},                      // Ctrl+] is Left
    {"ab{Home}{Right}X", "aX", 2, false},
    {"ab{Home}{^\\}X", "aX", 2, false},               // Ctrl+\ is Right
    {"ab{Right}", "ab ", 3, false},                   // Right at the end appends a blank
    {"ab{^\\}{^\\}c", "ab  c", 5, false},
    {"abc{Home}X", "Xbc", 1, false},
    {"abc{^K}X", "Xbc", 1, false},                    // Ctrl+K is Home
    {"abc{Home}{End}X", "abcX", 4, false},
    {"abc{Home}{^N}X", "abcX", 4, false},             // Ctrl+N is End
    {"abcdef{Left}{Left}{Left}{CtrlEnd}", "abc", 3, false},
    {"abcdef{Left}{Left}{Left}{^E}", "abc", 3, false},
    {"abc{Esc}", "", 0, false},
    {"abc{^[}", "", 0, false},                        // Esc as its byte
    {"abc{^U}X", "X", 1, false},
    {"ab{Home}{Ins}{Esc}X", "X", 1, false},           // Esc ends insert mode
    {"ab{Home}{Ins}{Del}", "b", 0, true},             // Delete keeps insert mode
    {"abc{Ins}{BS}", "ab", 2, true},                  // so does Backspace
    {"ab{Home}{Ins}{Right}X", "aX", 2, false},        // moving keys end insert mode
    {"ab{Ins}{Home}X", "Xb", 1, false},
    {"ab{Ins}{End}X", "abX", 3, false},
    {"ab{Ins}{CtrlEnter}X", "abX", 3, false},
    {"ab{Ins}{^J}X", "abX", 3, false},                // Ctrl+J is Ctrl+Enter: ignored, insert mode off
    {"ab{F1}{F12}c", "abc", 3, false},                // function keys are ignored
    {"a{^A}{^D}{^O}{^P}{^Q}{^S}{^V}{^W}{^X}{^Y}{^Z}",
     "a\x01\x04\x0F\x10\x11\x13\x16\x17\x18\x19\x1A", 12, false},  // typed as their glyphs
};

TEST_F(LineEditorTest, EveryEditingKeyAndItsControlEquivalent) {
    for (const EditCase& c : edit_cases) {
        Headless fresh;
        set_screen_mode(fresh.console, 12);
        locate(fresh.console, 5, 1);
        LineEditor e = start_line_editor(fresh.console);
        for (Key k : keys(c.script)) feed_key(e, fresh.console, k);
        EXPECT_EQ(e.line, c.line) << c.script;
        EXPECT_EQ(e.edit_position, c.position) << c.script;
        EXPECT_EQ(e.insert_mode, c.insert_mode) << c.script;
        std::string shown = c.line.empty() ? std::string() : to_utf8(c.line);
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        EXPECT_EQ(row_text(fresh.console.screen, 5), shown) << c.script;
    }
}

struct WordCase {
    std::string_view script;
    std::size_t position;
};

// Words are runs of A-Z, a-z and 0-9; everything else separates them.
const WordCase word_cases[] = {
    {"ab cd-ef{CtrlLeft}", 6},
    {"ab cd-ef{CtrlLeft}{CtrlLeft}", 3},
    {"ab cd-ef{CtrlLeft}{CtrlLeft}{CtrlLeft}", 0},
    {"ab cd-ef{CtrlLeft}{CtrlLeft}{CtrlLeft}{CtrlLeft}", 0},
    {"ab cd-ef{Left}{^B}", 6},                  // from inside a word to its start
    {"x9 äy{^B}", 4},                           // "ä" is no letter of a word
    {"ab cd-ef{Home}{CtrlRight}", 3},
    {"ab cd-ef{Home}{CtrlRight}{CtrlRight}", 6},
    {"ab cd-ef{Home}{CtrlRight}{CtrlRight}{CtrlRight}", 8},  // no next word: the end
    {"ab  {Home}{^F}", 4},
};

TEST_F(LineEditorTest, WordMovesStopAtTheStartsOfWords) {
    std::vector<WordCase> cases(std::begin(word_cases), std::end(word_cases));
    // The ends of the three ranges begin a word; the bytes just outside them
    // do not.
    std::vector<std::string> scripts;
    for (std::string_view mark : {"0", "9", "A", "Z", "a", "z", "/", ":", "@", "[", "`"})  // "{" starts a key name here
        scripts.push_back("x " + std::string(mark) + "y{CtrlLeft}");
    for (std::size_t i = 0; i < scripts.size(); ++i) cases.push_back({scripts[i], i < 6 ? 2u : 3u});
    for (const WordCase& c : cases) {
        Headless fresh;
        set_screen_mode(fresh.console, 12);
        LineEditor e = start_line_editor(fresh.console);
        for (Key k : keys(c.script)) feed_key(e, fresh.console, k);
        EXPECT_EQ(e.edit_position, c.position) << c.script;
    }
}

struct TabCase {
    std::string_view script;
    std::string_view line;
    std::size_t position;
};

const TabCase tab_cases[] = {
    {"{Tab}x", "        x", 9},
    {"abc{Tab}x", "abc     x", 9},
    {"abcdefgh{^I}x", "abcdefgh        x", 17},          // a full 8 at a multiple of 8
    {"abcdefghij{Home}{Tab}", "        ij", 8},         // overwrite mode types over
    {"abcdefghij{Home}{Ins}{Tab}", "        abcdefghij", 8},  // insert mode shifts
};

TEST_F(LineEditorTest, TabTypesBlanksToTheNextMultipleOfEight) {
    for (const TabCase& c : tab_cases) {
        Headless fresh;
        set_screen_mode(fresh.console, 12);
        LineEditor e = start_line_editor(fresh.console);
        for (Key k : keys(c.script)) feed_key(e, fresh.console, k);
        EXPECT_EQ(e.line, c.line) << c.script;
        EXPECT_EQ(e.edit_position, c.position) << c.script;
    }
}

TEST_F(LineEditorTest, TheLineHoldsAtMost255Bytes) {
    for (int i = 0; i < 255; ++i) EXPECT_EQ(feed("x"), KeyResult::editing);
    EXPECT_EQ(feed("y"), KeyResult::refused);
    EXPECT_EQ(editor.line, std::string(255, 'x'));
    EXPECT_EQ(feed("{Right}"), KeyResult::refused);  // no room for the appended blank
    EXPECT_EQ(feed("{Tab}"), KeyResult::refused);
    EXPECT_EQ(feed("{Home}{Ins}y"), KeyResult::refused);
    EXPECT_EQ(editor.line, std::string(255, 'x'));
    // Overwriting does not lengthen the line.
    EXPECT_EQ(feed("{Ins}y"), KeyResult::editing);
    EXPECT_EQ(editor.line, std::string("y").append(254, 'x'));
}

TEST_F(LineEditorTest, TabNearTheLimitTypesWhatFitsAndBeepsOnce) {
    feed(std::string(252, 'x'));
    EXPECT_EQ(feed("{Tab}"), KeyResult::refused);
    EXPECT_EQ(editor.line, std::string(252, 'x') + "   ");
}

TEST_F(LineEditorTest, RefusedKeysLeaveTheLineAlone) {
    const Key refused[] = {
        Key::of(KeyCode::up),           Key::of(KeyCode::down),          Key::of(KeyCode::page_up),
        Key::of(KeyCode::page_down),    Key::of(KeyCode::ctrl_home),     Key::of(KeyCode::ctrl_page_up),
        Key::of(KeyCode::ctrl_page_down), Key::of(KeyCode::shift_tab),  Key::of(KeyCode::alt, 'x'),
        Key::of(KeyCode::alt, '='),     Key::of(KeyCode::modified_function, 5),
        Key::of(KeyCode::unsupported),  Key::typed(0x07),                Key::typed(0x0C),
        Key::typed(0x1E),               Key::typed(0x1F),                Key::typed(0x00),
    };
    feed("ab{Left}{Ins}");
    for (Key k : refused) {
        EXPECT_EQ(feed_key(editor, h.console, k), KeyResult::refused) << static_cast<int>(k.code);
        EXPECT_EQ(editor.line, "ab");
        EXPECT_EQ(editor.edit_position, 1u);
        EXPECT_TRUE(editor.insert_mode);
    }
    EXPECT_EQ(row(5), "ab");
}

TEST_F(LineEditorTest, EnterBreakAndEndOfInputEndTheEditing) {
    EXPECT_EQ(feed("ab{Home}{Enter}"), KeyResult::enter);
    EXPECT_EQ(feed("{^M}"), KeyResult::enter);
    EXPECT_EQ(feed("{^C}"), KeyResult::break_key);
    EXPECT_EQ(feed_key(editor, h.console, Key::of(KeyCode::ctrl_break)), KeyResult::break_key);
    EXPECT_EQ(feed_key(editor, h.console, Key::of(KeyCode::end_of_input)), KeyResult::end_of_input);
    EXPECT_EQ(editor.line, "ab");
}

TEST_F(LineEditorTest, AShorterLineIsBlankedBehindItsEnd) {
    feed("abcdefgh{Home}{Right}{Del}{Del}");
    EXPECT_EQ(row(5), "adefgh");
    feed("{Right}{Right}{CtrlEnd}");
    EXPECT_EQ(row(5), "ade");
    feed("{Esc}");
    EXPECT_EQ(row(5), "");
}

TEST_F(LineEditorTest, TheCursorFollowsTheEditPosition) {
    feed("abcdef{Left}{Left}");
    draw_line_editor(editor, h.console);
    EXPECT_EQ(h.display.cursor.row, 5);
    EXPECT_EQ(h.display.cursor.column, 5);
    EXPECT_EQ(h.display.cursor.shape, CursorShape::full_cell);
    feed("{Ins}");
    draw_line_editor(editor, h.console);
    EXPECT_EQ(h.display.cursor.shape, CursorShape::lower_half);
}

TEST_F(LineEditorTest, EditsInAWrappedLineRedrawItsFollowingRows) {
    feed(std::string(85, 'a'));
    EXPECT_EQ(row(5), std::string(80, 'a'));
    EXPECT_EQ(row(6), std::string(5, 'a'));
    feed("{Home}{Ins}XY");
    EXPECT_EQ(row(5), "XY" + std::string(78, 'a'));
    EXPECT_EQ(row(6), std::string(7, 'a'));
    feed("{Home}{Del}{Del}{Del}");
    EXPECT_EQ(row(5), std::string(80, 'a'));
    EXPECT_EQ(row(6), std::string(4, 'a'));
    draw_line_editor(editor, h.console);
    EXPECT_EQ(h.display.cursor.row, 5);
    EXPECT_EQ(h.display.cursor.column, 1);
}

TEST_F(LineEditorTest, BehindAFullRowTheCursorStandsAtTheStartOfTheNextRow) {
    feed(std::string(80, 'a'));
    EXPECT_EQ(row(6), "");
    draw_line_editor(editor, h.console);
    EXPECT_EQ(h.display.cursor.row, 6);
    EXPECT_EQ(h.display.cursor.column, 1);
    // ... but the line end after it makes one line break, as after printing.
    place_cursor_after_line(editor, h.console);
    line_end(h.console);
    EXPECT_EQ(h.console.state.cursor_row, 6);
}

TEST_F(LineEditorTest, ALineAtTheBottomScrollsTheScreenAndKeepsTrackOfItsRows) {
    locate(h.console, 28, 1);
    print_text(h.console, "above");
    locate(h.console, 30, 1);
    print_text(h.console, "row 30");
    locate(h.console, 29, 1);
    editor = start_line_editor(h.console);
    feed(std::string(100, 'a'));
    EXPECT_EQ(row(27), "above");
    EXPECT_EQ(row(28), std::string(80, 'a'));
    EXPECT_EQ(row(29), std::string(20, 'a'));
    EXPECT_EQ(row(30), "row 30");
    EXPECT_EQ(editor.start_row, 28);
    feed("{Home}X{End}{BS}");
    EXPECT_EQ(row(28), std::string("X").append(79, 'a'));
    EXPECT_EQ(row(29), std::string(19, 'a'));
    feed("{Esc}");
    EXPECT_EQ(row(28), "");
    EXPECT_EQ(row(29), "");
    EXPECT_EQ(row(27), "above");
    feed("b");
    EXPECT_EQ(row(28), "b");
}

TEST_F(LineEditorTest, ALineOnRow30WrapsOntoRow29AndRow30StaysWhereItIs) {
    // A line end from row 30 scrolls: the line goes on at the start of row
    // 29, and the cell behind a line that fills row 30 is the pending wrap,
    // shown on that row's last cell.
    locate(h.console, 29, 1);
    print_text(h.console, "above");
    locate(h.console, 30, 71);
    editor = start_line_editor(h.console);
    feed(std::string(10, 'a'));
    draw_line_editor(editor, h.console);
    EXPECT_EQ(h.display.cursor.row, 30);
    EXPECT_EQ(h.display.cursor.column, 80);
    feed("b");
    EXPECT_EQ(row(28), "above");
    EXPECT_EQ(row(29), "b");
    EXPECT_EQ(row(30), std::string(70, ' ') + std::string(10, 'a'));
    feed("{Home}X{End}{BS}{BS}");
    EXPECT_EQ(row(29), "");
    EXPECT_EQ(row(30), std::string(70, ' ') + "X" + std::string(8, 'a'));
    draw_line_editor(editor, h.console);
    EXPECT_EQ(h.display.cursor.row, 30);
    EXPECT_EQ(h.display.cursor.column, 80);
}

TEST_F(LineEditorTest, CtrlTShowsAndHidesTheFunctionKeyLine) {
    set_color(h.console, 14);
    feed("ab{^T}");
    std::string numbers;
    for (int key = 1; key <= 10; ++key) {
        numbers.resize(static_cast<std::size_t>(8 * (key - 1)), ' ');
        numbers += std::to_string(key);
    }
    EXPECT_EQ(row(30), numbers);
    EXPECT_EQ(h.console.screen.at(30, 73).byte, '1');
    EXPECT_EQ(h.console.screen.at(30, 74).byte, '0');
    EXPECT_EQ(h.console.screen.at(30, 9).color, 14);
    EXPECT_TRUE(h.console.state.function_key_line);
    EXPECT_EQ(editor.line, "ab");  // the line and the cursor stay
    EXPECT_EQ(h.console.state.cursor_row, 5);
    EXPECT_EQ(h.console.state.cursor_column, 3);
    feed("{^T}");
    EXPECT_EQ(row(30), "");
    EXPECT_FALSE(h.console.state.function_key_line);
}

}  // namespace
}  // namespace matka
