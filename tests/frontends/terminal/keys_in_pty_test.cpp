// The real keyboard in a pseudo-terminal: the bytes each key sends reach
// the editor as its named key, for the terminal types players use.
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/key_queue.h"
#include "console/keys.h"
#include "key_names.h"
#include "support/pty_terminal.h"

namespace matka {
namespace {

Key named(KeyCode code, std::uint8_t byte = 0) { return Key::of(code, byte); }

struct Typed {
    const char* bytes;
    Key key;
};

// What xterm-compatible terminals send (and the Linux console and rxvt for
// some), each key on its own.
const Typed KEYS[] = {
    {"a", Key::typed('a')},
    {"\xc3\xa4", Key::typed(0x84)},
    {"\xe2\x82\xac", named(KeyCode::unsupported)},
    {"\r", named(KeyCode::enter)},
    {"\n", named(KeyCode::ctrl_enter)},
    {"\t", named(KeyCode::tab)},
    {"\x7f", named(KeyCode::backspace)},
    {"\x08", named(KeyCode::backspace)},
    // Raw mode: no signal, no flow control, no literal-next.
    {"\x03", Key::typed(0x03)},
    {"\x1a", Key::typed(0x1A)},
    {"\x13", Key::typed(0x13)},
    {"\x11", Key::typed(0x11)},
    {"\x16", Key::typed(0x16)},
    {"\x0f", Key::typed(0x0F)},
    {"\x1c", Key::typed(0x1C)},
    {"\x05", Key::typed(0x05)},
    {"\x1b[3~", named(KeyCode::delete_key)},
    {"\x1b[2~", named(KeyCode::insert)},
    {"\x1bOH", named(KeyCode::home)},
    {"\x1b[H", named(KeyCode::home)},
    {"\x1b[1~", named(KeyCode::home)},
    {"\x1bOF", named(KeyCode::end)},
    {"\x1b[F", named(KeyCode::end)},
    {"\x1b[4~", named(KeyCode::end)},
    {"\x1bOD", named(KeyCode::left)},
    {"\x1b[D", named(KeyCode::left)},
    {"\x1bOC", named(KeyCode::right)},
    {"\x1b[C", named(KeyCode::right)},
    {"\x1b[1;5D", named(KeyCode::ctrl_left)},
    {"\x1b[1;5C", named(KeyCode::ctrl_right)},
    {"\x1b[1;5F", named(KeyCode::ctrl_end)},
    {"\x1b[1;5H", named(KeyCode::ctrl_home)},
    {"\x1b[5;5~", named(KeyCode::ctrl_page_up)},
    {"\x1b[6;5~", named(KeyCode::ctrl_page_down)},
    {"\x1bOA", named(KeyCode::up)},
    {"\x1b[B", named(KeyCode::down)},
    {"\x1b[5~", named(KeyCode::page_up)},
    {"\x1b[6~", named(KeyCode::page_down)},
    {"\x1b[Z", named(KeyCode::shift_tab)},
    {"\x1bOP", named(KeyCode::function, 1)},
    {"\x1b[15~", named(KeyCode::function, 5)},
    {"\x1b[24~", named(KeyCode::function, 12)},
    {"\x1b[1;2P", named(KeyCode::modified_function, 1)},
    {"\x1b[15;5~", named(KeyCode::modified_function, 5)},
    {"\x1b[24;3~", named(KeyCode::modified_function, 12)},
    {"\x1bx", named(KeyCode::alt, 'x')},
    {"\x1b" "1", named(KeyCode::alt, '1')},
    {"\x1b[1;5A", named(KeyCode::unsupported)},
    {"\x1b[1;3D", named(KeyCode::unsupported)},
    {"\x1b[99;7z", named(KeyCode::unsupported)},  // unknown: swallowed, not typed
    {"\x1b", named(KeyCode::escape)},             // alone: told apart by the pause after it
    {"b", Key::typed('b')},
};

class KeysInPty : public testing::TestWithParam<const char*> {};

TEST_P(KeysInPty, EveryKeyArrivesAsItsName) {
    PtyOptions options;
    options.term = GetParam();
    options.report_pipe = true;
    PtyTerminal terminal({KEY_PROBE_BINARY}, options);
    ASSERT_EQ(terminal.next_report(), "ready") << terminal.screen_text();
    for (const Typed& typed : KEYS) {
        terminal.type(typed.bytes);
        std::string bytes = typed.bytes;
        EXPECT_EQ(terminal.next_report(), describe(typed.key)) << "bytes: ESC=" << (bytes[0] == '\x1b') << " " << bytes;
    }
    // A signal from outside is the end of input, with the terminal given back.
    terminal.signal(SIGTERM);
    EXPECT_EQ(terminal.next_report(), "end_of_input");
    EXPECT_EQ(terminal.wait_exit(), 0);
    EXPECT_FALSE(terminal.alternate_screen());
}

PtyTerminal start_probe() {
    PtyOptions options;
    options.report_pipe = true;
    return PtyTerminal({KEY_PROBE_BINARY}, options);
}

// Bytes that arrive in one burst, as a paste or a fast link delivers them.
struct Burst {
    std::string bytes;
    std::vector<Key> keys;
};
void PrintTo(const Burst& burst, std::ostream* out) {
    *out << burst.bytes.size() << " bytes, " << burst.keys.size() << " keys";
}

class KeyBursts : public testing::TestWithParam<Burst> {};

TEST_P(KeyBursts, KeepEveryKeyInOrder) {
    PtyTerminal terminal = start_probe();
    ASSERT_EQ(terminal.next_report(), "ready") << terminal.screen_text();
    terminal.type(GetParam().bytes);
    for (Key key : GetParam().keys) EXPECT_EQ(terminal.next_report(), describe(key));
    terminal.signal(SIGTERM);
    EXPECT_EQ(terminal.next_report(), "end_of_input");
    EXPECT_EQ(terminal.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, KeyBursts,
    testing::Values(
        // A byte that is no UTF-8 (Latin-1 text, a C1 control): one refused key, the rest kept.
        Burst{"A\x9b" "BCD", {Key::typed('A'), named(KeyCode::unsupported), Key::typed('B'), Key::typed('C'), Key::typed('D')}},
        Burst{"\xff" "1\r", {named(KeyCode::unsupported), Key::typed('1'), named(KeyCode::enter)}},
        Burst{"p\xe4iv\xe4", {Key::typed('p'), named(KeyCode::unsupported), Key::typed('i'), Key::typed('v'),
                              named(KeyCode::unsupported)}},
        Burst{"\xc3" "a\xc3\xa4", {named(KeyCode::unsupported), Key::typed('a'), Key::typed(0x84)}},
        // Alt with a character of two bytes; Alt cut short by a byte that is typed after it.
        Burst{"\x1b\xc3\xa4" "b", {named(KeyCode::unsupported), Key::typed('b')}},
        Burst{"\x1b[99;7\x03", {named(KeyCode::unsupported), Key::typed(0x03)}},
        Burst{"\x1b\x1b\x1b" "x", {named(KeyCode::escape), named(KeyCode::escape), named(KeyCode::alt, 'x')}}),
    [](const testing::TestParamInfo<Burst>& param) { return std::to_string(param.index); });

// A paste of 200,000 Esc bytes and x, then Ctrl+C: as many Esc keys, in
// constant stack, as the key queue holds at a time. Where more arrived at
// once than it holds, the rest is one refused key (or the Ctrl+C in its
// place: a break always gets in).
TEST(KeyBursts, AnyNumberOfEscapesIsThatManyEscKeys) {
    PtyTerminal terminal = start_probe();
    ASSERT_EQ(terminal.next_report(), "ready") << terminal.screen_text();
    constexpr std::size_t COUNT = 200000;
    terminal.type(std::string(COUNT, '\x1b') + "x\x03");
    std::size_t escapes = 0;
    std::size_t refusals = 0;
    bool alt_x = false;
    std::optional<std::string> report;
    while ((report = terminal.next_report()) && *report != describe(Key::typed(0x03))) {
        if (*report == describe(named(KeyCode::escape)))
            ++escapes;
        else if (*report == describe(named(KeyCode::unsupported)))
            ++refusals;
        else if (*report == describe(named(KeyCode::alt, 'x')))
            alt_x = true;
        else
            ADD_FAILURE() << *report;
    }
    ASSERT_TRUE(report);
    // Every key came, or the queue was full at least once.
    bool all = escapes == COUNT - 1 && alt_x && refusals == 0;
    EXPECT_TRUE(all || (escapes >= KEY_QUEUE_CAPACITY - 1 && escapes < COUNT - 1))
        << escapes << " Esc keys, " << refusals << " refusals";
    terminal.signal(SIGTERM);
    EXPECT_EQ(terminal.next_report(), "end_of_input");
    EXPECT_EQ(terminal.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, KeysInPty,
                         testing::Values("xterm-256color", "xterm", "screen-256color", "linux", "vt100"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace matka
