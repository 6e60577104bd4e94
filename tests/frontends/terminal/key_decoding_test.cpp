// The decoding table without a terminal: typed characters, curses' key
// codes, terminfo's names of modified keys, the sequences terminals send,
// and the bytes of a piped game.
#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "frontends/terminal/key_decoding.h"
#include "key_names.h"

namespace matka {
namespace {

// Checks key decoding at two levels. Stateless lookups (a typed character, an Alt character, a
// curses code, a terminfo name, a listed byte sequence) are compared with tables of expected keys.
// The stateful TerminalKeyDecoder is then fed bytes, ready-made keys and pauses in order, and
// appends its results to a vector the test owns. What it still holds at the end, such as a lone
// Esc, comes out only after a pause, so the tests pause before they compare. Times are passed in
// as values, so no test sleeps. Most comparisons go through describe(), so a failure reads as key
// words.
Key named(KeyCode code, std::uint8_t byte = 0) { return Key::of(code, byte); }

TEST(TerminalKeyDecoding, TypedCharacters) {
    // A typed key carries the code page 437 byte, not the Unicode number: ä is U+00E4 but is
    // expected as 0x84. Control characters without a named key keep their own value, so 0x01 stays
    // 0x01.
    const std::pair<char32_t, Key> table[] = {
        {U'a', Key::typed('a')},
        {U' ', Key::typed(' ')},
        {U'ä', Key::typed(0x84)},
        {U'ö', Key::typed(0x94)},
        {U'Ä', Key::typed(0x8E)},
        {U'½', Key::typed(0xAB)},
        {U'€', named(KeyCode::unsupported)},     // no code page 437 form
        {U'\u263A', named(KeyCode::unsupported)}, // a picture of the control range, not a typed character
        {U'\r', named(KeyCode::enter)},
        {U'\n', named(KeyCode::ctrl_enter)},
        {U'\t', named(KeyCode::tab)},
        {0x7F, named(KeyCode::backspace)},
        {0x08, named(KeyCode::backspace)},
        {0x1B, named(KeyCode::escape)},
        {0x00, named(KeyCode::unsupported)},
        {0x03, Key::typed(0x03)},  // Ctrl+C: the editor's break
        {0x01, Key::typed(0x01)},
        {0x0F, Key::typed(0x0F)},
        {0x11, Key::typed(0x11)},
        {0x13, Key::typed(0x13)},
        {0x16, Key::typed(0x16)},
        {0x1A, Key::typed(0x1A)},
        {0x1C, Key::typed(0x1C)},
        {0x1D, Key::typed(0x1D)},
    };
    // The cast to int prints the code point in hex, so a failing ä is reported as U+e4.
    for (const auto& [typed, key] : table)
        EXPECT_EQ(describe(key_for_typed_character(typed)), describe(key)) << "U+" << std::hex << int(typed);
}

// The letter's case is kept: Q gives alt with 'Q', not 'q'. Characters outside the set are refused
// as a key, not ignored.
TEST(TerminalKeyDecoding, AltTakesLettersDigitsMinusAndEquals) {
    EXPECT_EQ(key_for_alt_character(U'x'), named(KeyCode::alt, 'x'));
    EXPECT_EQ(key_for_alt_character(U'Q'), named(KeyCode::alt, 'Q'));
    EXPECT_EQ(key_for_alt_character(U'7'), named(KeyCode::alt, '7'));
    EXPECT_EQ(key_for_alt_character(U'-'), named(KeyCode::alt, '-'));
    EXPECT_EQ(key_for_alt_character(U'='), named(KeyCode::alt, '='));
    EXPECT_EQ(key_for_alt_character(U'.'), named(KeyCode::unsupported));
}

TEST(TerminalKeyDecoding, CursesKeyCodes) {
    // Curses numbers function keys on past F12 for the modified ones. The rows fit (n - 1) % 12 +
    // 1: 29 gives 28 % 12 + 1 = 5, and 60 gives 59 % 12 + 1 = 12. Which modifier was held is lost,
    // since modified_function holds only the key's number. Shift with a cursor key is dropped, so
    // KEY_SLEFT is plain left.
    const std::pair<int, Key> table[] = {
        {KEY_LEFT, named(KeyCode::left)},
        {KEY_RIGHT, named(KeyCode::right)},
        {KEY_UP, named(KeyCode::up)},
        {KEY_DOWN, named(KeyCode::down)},
        {KEY_HOME, named(KeyCode::home)},
        {KEY_FIND, named(KeyCode::home)},
        {KEY_END, named(KeyCode::end)},
        {KEY_SELECT, named(KeyCode::end)},
        {KEY_IC, named(KeyCode::insert)},
        {KEY_DC, named(KeyCode::delete_key)},
        {KEY_PPAGE, named(KeyCode::page_up)},
        {KEY_NPAGE, named(KeyCode::page_down)},
        {KEY_BACKSPACE, named(KeyCode::backspace)},
        {KEY_ENTER, named(KeyCode::enter)},
        {KEY_BTAB, named(KeyCode::shift_tab)},
        {KEY_SLEFT, named(KeyCode::left)},
        {KEY_F(1), named(KeyCode::function, 1)},
        {KEY_F(12), named(KeyCode::function, 12)},
        {KEY_F(13), named(KeyCode::modified_function, 1)},  // Shift+F1
        {KEY_F(29), named(KeyCode::modified_function, 5)},  // Ctrl+F5
        {KEY_F(60), named(KeyCode::modified_function, 12)},
        {KEY_SUSPEND, Key::typed(0x1A)},
        {KEY_PRINT, named(KeyCode::unsupported)},
    };
    // value() throws on an empty result, so a code that stops being decoded fails the test instead
    // of being compared as some key.
    for (const auto& [code, key] : table)
        EXPECT_EQ(describe(key_for_curses_code(code).value()), describe(key)) << keyname(code);
    // These codes report events, not key presses, so the result is empty. That differs from
    // unsupported, which is a key that was pressed and refused, as with KEY_PRINT above.
    EXPECT_FALSE(key_for_curses_code(KEY_RESIZE));
    EXPECT_FALSE(key_for_curses_code(KEY_MOUSE));
}

TEST(TerminalKeyDecoding, ExtendedTerminfoNames) {
    // The digit at the end is 1 plus Shift 1, Alt 2 and Ctrl 4, so 5 is Ctrl and 6 is Shift+Ctrl.
    // Shift is dropped, Alt makes a cursor key unsupported, and Ctrl counts only for keys that
    // have a ctrl_ code, which up and delete have not.
    const std::pair<const char*, Key> table[] = {
        {"kLFT5", named(KeyCode::ctrl_left)},      {"kRIT5", named(KeyCode::ctrl_right)},
        {"kEND5", named(KeyCode::ctrl_end)},       {"kHOM5", named(KeyCode::ctrl_home)},
        {"kPRV5", named(KeyCode::ctrl_page_up)},   {"kNXT5", named(KeyCode::ctrl_page_down)},
        {"kLFT6", named(KeyCode::ctrl_left)},      // Shift+Ctrl
        {"kUP5", named(KeyCode::unsupported)},     {"kDC5", named(KeyCode::unsupported)},
        {"kLFT3", named(KeyCode::unsupported)},    // Alt
        {"kHOM7", named(KeyCode::unsupported)},    // Ctrl+Alt
        {"kUP", named(KeyCode::up)},               {"kDN", named(KeyCode::down)},
        {"kRIT2", named(KeyCode::right)},
    };
    for (const auto& [name, key] : table) EXPECT_EQ(describe(key_for_extended_name(name).value()), describe(key)) << name;
    EXPECT_FALSE(key_for_extended_name("kLFT"));  // a standard name: KEY_SLEFT
    // The modifier numbers used here end at 8 (1 + 1 + 2 + 4), so this name is unknown and gives
    // an empty result, not a refused key.
    EXPECT_FALSE(key_for_extended_name("kLFT9"));
    EXPECT_FALSE(key_for_extended_name("kxIN"));
    // The list of names and the lookup must agree: a name that is listed but not decoded fails
    // here.
    for (const std::string& name : extended_key_names()) EXPECT_TRUE(key_for_extended_name(name)) << name;
}

TEST(TerminalKeyDecoding, SequencesOfXtermCompatibleTerminals) {
    // Keyed by the bytes, so the checks below do not depend on the order of the list.
    std::map<std::string, Key> decoded;
    for (const KeySequence& sequence : terminal_key_sequences()) {
        // The failure messages cut off the first byte with substr(1), so that printing them sends
        // no live escape sequence to the terminal.
        EXPECT_EQ(sequence.bytes.front(), '\x1b');
        // emplace keeps the first entry and returns false for a repeat, which shows a sequence
        // listed twice even if both entries name the same key.
        EXPECT_TRUE(decoded.emplace(sequence.bytes, sequence.key).second) << "twice: " << sequence.bytes.substr(1);
    }
    // Cursor keys come in two forms, ESC [ and ESC O, and both must be listed. The number after
    // the semicolon is the same modifier sum as in the terminfo names: ESC [ 1;5D is Ctrl+left.
    // Function keys accept Alt where cursor keys refuse it, so ESC [ 24;3~ is modified_function 12
    // but ESC [ 1;3D is unsupported.
    const std::pair<const char*, Key> table[] = {
        {"\x1b[D", named(KeyCode::left)},             {"\x1bOD", named(KeyCode::left)},
        {"\x1b[C", named(KeyCode::right)},            {"\x1b[A", named(KeyCode::up)},
        {"\x1bOB", named(KeyCode::down)},             {"\x1b[H", named(KeyCode::home)},
        {"\x1b[1~", named(KeyCode::home)},            {"\x1b[7~", named(KeyCode::home)},
        {"\x1b[F", named(KeyCode::end)},              {"\x1b[4~", named(KeyCode::end)},
        {"\x1b[2~", named(KeyCode::insert)},          {"\x1b[3~", named(KeyCode::delete_key)},
        {"\x1b[5~", named(KeyCode::page_up)},         {"\x1b[6~", named(KeyCode::page_down)},
        {"\x1b[1;5D", named(KeyCode::ctrl_left)},     {"\x1b[1;5C", named(KeyCode::ctrl_right)},
        {"\x1b[1;5F", named(KeyCode::ctrl_end)},      {"\x1b[1;5H", named(KeyCode::ctrl_home)},
        {"\x1b[5;5~", named(KeyCode::ctrl_page_up)},  {"\x1b[6;5~", named(KeyCode::ctrl_page_down)},
        {"\x1bOd", named(KeyCode::ctrl_left)},        {"\x1b[8^", named(KeyCode::ctrl_end)},
        {"\x1b[1;2D", named(KeyCode::left)},          {"\x1b[1;3D", named(KeyCode::unsupported)},
        {"\x1b[1;5A", named(KeyCode::unsupported)},   {"\x1b[3;5~", named(KeyCode::unsupported)},
        {"\x1b[Z", named(KeyCode::shift_tab)},        {"\x1bOM", named(KeyCode::enter)},
        {"\x1bOP", named(KeyCode::function, 1)},      {"\x1bOS", named(KeyCode::function, 4)},
        {"\x1b[11~", named(KeyCode::function, 1)},    {"\x1b[[E", named(KeyCode::function, 5)},
        {"\x1b[15~", named(KeyCode::function, 5)},    {"\x1b[21~", named(KeyCode::function, 10)},
        {"\x1b[24~", named(KeyCode::function, 12)},   {"\x1b[1;2P", named(KeyCode::modified_function, 1)},
        {"\x1b[15;5~", named(KeyCode::modified_function, 5)},
        {"\x1b[24;3~", named(KeyCode::modified_function, 12)},
        // The modifiers' first and last numbers, 2 (Shift) to 8 (Shift+Alt+Ctrl).
        {"\x1b[3;2~", named(KeyCode::delete_key)},     {"\x1b[2;8~", named(KeyCode::unsupported)},
        {"\x1b[6;6~", named(KeyCode::ctrl_page_down)}, {"\x1b[1;6C", named(KeyCode::ctrl_right)},
        {"\x1b[1;8A", named(KeyCode::unsupported)},    {"\x1b[1;8P", named(KeyCode::modified_function, 1)},
        {"\x1b[1;2S", named(KeyCode::modified_function, 4)},
        // rxvt's Ctrl with the cursor keys: the editor has Ctrl only for left and right.
        {"\x1bOa", named(KeyCode::unsupported)},       {"\x1bOb", named(KeyCode::unsupported)},
        {"\x1bOc", named(KeyCode::ctrl_right)},
    };
    for (const auto& [bytes, key] : table) {
        auto found = decoded.find(bytes);
        // This has to be an ASSERT: the next line dereferences found, which must not be the end
        // iterator.
        ASSERT_NE(found, decoded.end()) << std::string(bytes).substr(1);
        EXPECT_EQ(describe(found->second), describe(key)) << std::string(bytes).substr(1);
    }
    // Numbers no editing key has.
    for (const char* bytes : {"\x1b[0~", "\x1b[9~", "\x1b[0^", "\x1b[0;5~", "\x1b[10~"})
        EXPECT_EQ(decoded.count(bytes), 0u) << std::string(bytes).substr(1);
}

// What curses hands the keyboard: "P" a pause (nothing more for now), "K"
// the key `matched` (a sequence curses matched), any other byte itself.
std::vector<std::string> from_terminal(std::string_view input, Key matched = named(KeyCode::left)) {
    // One decoder takes the whole input, so an unfinished Esc, sequence or character carries over
    // from one step to the next.
    TerminalKeyDecoder decoder;
    std::vector<Key> keys;
    for (char c : input) {
        // P and K are therefore not available as typed characters in these inputs. This pause is
        // given no time, and an unfinished character is expected to be refused at once; the timed
        // form is tested further down.
        if (c == 'P')
            decoder.pause(keys);
        else if (c == 'K')
            decoder.feed_key(matched, keys);
        else
            decoder.feed_byte(static_cast<std::uint8_t>(c), keys);
    }
    std::vector<std::string> names;
    for (Key key : keys) names.push_back(describe(key));
    return names;
}

TEST(TerminalKeyDecoding, EscapesAndSequencesCursesDidNotMatch) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(from_terminal("\x1bP"), (Names{"escape"}));
    // The number is the byte in hex: x is 0x78.
    EXPECT_EQ(from_terminal("\x1bxP"), (Names{"alt 78"}));
    // A second Esc does not join the first as an Alt key. It settles the first as escape and then
    // waits for the pause itself.
    EXPECT_EQ(from_terminal("\x1b\x1bP"), (Names{"escape", "escape"}));
    EXPECT_EQ(from_terminal("\x1bK"), (Names{"unsupported"}));  // Alt with a cursor key
    EXPECT_EQ(from_terminal("\x1bK", named(KeyCode::function, 5)), (Names{"modified_function 05"}));
    EXPECT_EQ(from_terminal("\x1b[1;P"), (Names{"unsupported"}));  // cut short by the pause
    // The key curses matched ends the unfinished sequence. The refusal has to come out before
    // left, or the keys would change order.
    EXPECT_EQ(from_terminal("\x1b[12Ka"), (Names{"unsupported", "left", "character 61"}));
    EXPECT_EQ(from_terminal("\x1b[1\ra"), (Names{"unsupported", "enter", "character 61"}));  // kept, not swallowed
    // An unknown sequence's final byte, the first and the last there are, is
    // part of the one refusal.
    EXPECT_EQ(from_terminal("\x1b[99~a"), (Names{"unsupported", "character 61"}));
    EXPECT_EQ(from_terminal("\x1b[9@a"), (Names{"unsupported", "character 61"}));
}

TEST(TerminalKeyDecoding, MalformedUtf8IsOneRefusalAndKeepsWhatFollows) {
    using Names = std::vector<std::string>;
    // 0x9b is a continuation byte with no lead byte before it. The literal is split because B is a
    // hex digit and would otherwise become part of the \x escape.
    EXPECT_EQ(from_terminal("A\x9b" "BP"), (Names{"character 41", "unsupported", "character 42"}));
    EXPECT_EQ(from_terminal("\xc3K"), (Names{"unsupported", "left"}));
    EXPECT_EQ(from_terminal("\xc3P"), (Names{"unsupported"}));  // a Latin-1 letter typed alone
    EXPECT_EQ(from_terminal("\xc3\x1bP"), (Names{"unsupported", "escape"}));
    // One refusal for all three bytes: Esc waits until the character is whole, and ä is not among
    // the characters Alt takes.
    EXPECT_EQ(from_terminal("\x1b\xc3\xa4P"), (Names{"unsupported"}));  // Alt+ä
}

// A character cut short by a pause waits out its grace for the rest (a
// slow link splits it across reads), then is refused; an Esc before it
// waits with it.
TEST(TerminalKeyDecoding, ACharacterCutShortWaitsItsGraceThenIsRefused) {
    using Names = std::vector<std::string>;
    using Clock = TerminalKeyDecoder::Clock;
    // Only differences between times matter here, so the clock's zero point serves as the start.
    const Clock::time_point start{};
    const auto grace = TerminalKeyDecoder::CHARACTER_GRACE;
    struct Case {
        const char* first;
        std::chrono::milliseconds gap;  // from the first pause to the rest
        const char* rest;
        Names keys;
    };
    // At one millisecond under the grace, 0xC3 and 0xA4 still join to U+00E4, which is typed as
    // 0x84. At exactly the grace the lead byte has been refused, and the late 0xA4 is refused by
    // itself, hence two refusals. In the last two rows a single refusal shows that the halves were
    // joined, since separate halves would give two.
    const Case cases[] = {
        {"1\xc3", grace - std::chrono::milliseconds(1), "\xa4", {"character 31", "character 84"}},
        {"1\xc3", grace, "\xa4", {"character 31", "unsupported", "unsupported"}},
        {"\xe2\x82", grace / 2, "\xac", {"unsupported"}},  // a whole euro sign: no code page 437 form
        {"\x1b\xc3", grace / 2, "\xa4", {"unsupported"}},  // Alt+ä
    };
    for (const Case& c : cases) {
        TerminalKeyDecoder decoder;
        std::vector<Key> keys;
        for (const char* byte = c.first; *byte != '\0'; ++byte) decoder.feed_byte(static_cast<std::uint8_t>(*byte), keys);
        // The first pause starts the grace, so the full time is left. The second, a gap later,
        // either goes on waiting or refuses what is held. The third follows the rest of the bytes
        // and settles anything still open.
        decoder.pause(keys, start);
        EXPECT_EQ(decoder.grace_left_ms(start), grace.count()) << c.first;
        decoder.pause(keys, start + c.gap);
        for (const char* byte = c.rest; *byte != '\0'; ++byte) decoder.feed_byte(static_cast<std::uint8_t>(*byte), keys);
        decoder.pause(keys, start + c.gap);
        // -1 means that nothing is waiting any more, so there is no time limit to keep.
        EXPECT_EQ(decoder.grace_left_ms(start + c.gap), -1) << c.first;
        Names names;
        for (Key key : keys) names.push_back(describe(key));
        EXPECT_EQ(names, c.keys) << c.first << " and " << c.gap.count() << " ms later " << c.rest;
    }
}

// A million Esc bytes in one burst: a million Esc keys, in constant stack.
TEST(TerminalKeyDecoding, AnyNumberOfEscapes) {
    TerminalKeyDecoder decoder;
    std::vector<Key> keys;
    constexpr std::size_t COUNT = 1000000;
    for (std::size_t i = 0; i < COUNT; ++i) decoder.feed_byte(0x1B, keys);
    // Each Esc settles the one before it, so the last is still undecided here. Without this pause
    // there would be 999,999 keys.
    decoder.pause(keys);
    EXPECT_EQ(keys.size(), COUNT);
    // Together with the size check this shows that each key is an escape. The cast matches the
    // signed type std::count returns.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), named(KeyCode::escape)), static_cast<std::ptrdiff_t>(COUNT));
}

}  // namespace
}  // namespace matka
