// Keys from a pipe while the screen is a terminal: the same bytes play the
// same game as plain play, and a script's keys are never dropped. And keys
// typed on the terminal: a Ctrl+C never waits behind the tunes of the keys
// before it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/run_program.h"
#include "support/pty_terminal.h"

namespace matka {
namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string temporary(const std::string& name) {
    return testing::TempDir() + "matka_" + name + "_" + std::to_string(getpid());
}

struct Game {
    std::optional<int> exit_code;
    std::string transcript;
};

// `printf BYTES | matka` with standard output a terminal: the terminal's
// pipe path, and the game's text in the transcript.
Game through_the_terminal(const std::string& bytes) {
    std::string path = temporary("terminal_transcript");
    std::remove(path.c_str());
    PtyOptions options;
    options.piped_input = bytes;
    PtyTerminal terminal({MATKA_BINARY, "--mute", "--transcript", path}, options);
    Game game{terminal.wait_exit(), ""};
    game.transcript = read_file(path);
    std::remove(path.c_str());
    return game;
}

// `printf BYTES | matka > file`: plain play, the game's text in the
// transcript (its standard output leaves the decoration out).
Game through_plain_play(const std::string& bytes) {
    std::string path = temporary("plain_transcript");
    std::remove(path.c_str());
    Finished run = run_program({MATKA_BINARY, "--mute", "--transcript", path}, bytes);
    Game game{run.exit_code, read_file(path)};
    std::remove(path.c_str());
    return game;
}

// A byte the game refuses (a beep), a Ctrl letter the editor takes and Esc,
// typed at the menu between "12" and "1": the terminal's pipe and plain
// play decode them with the same decoder, whose every byte is checked in
// tests/console/byte_keys_test.cpp; here the two paths are seen to agree.
// The two programs run side by side: a refusal's beep takes its seconds.
class EveryPath : public testing::TestWithParam<int> {};

TEST_P(EveryPath, PlaysTheSameGameThroughTheTerminalsPipeAndPlainPlay) {
    std::string bytes = "12" + std::string(1, static_cast<char>(GetParam())) + "1\n\n";
    Game terminal;
    std::thread through_terminal([&] { terminal = through_the_terminal(bytes); });
    Game plain = through_plain_play(bytes);
    through_terminal.join();
    EXPECT_EQ(terminal.exit_code, 0);
    EXPECT_EQ(plain.exit_code, 0);
    EXPECT_FALSE(plain.transcript.empty());
    EXPECT_EQ(terminal.transcript, plain.transcript);
}

INSTANTIATE_TEST_SUITE_P(SomeBytes, EveryPath, testing::Values(0x00, 0x01, 0x1B),
                         [](const testing::TestParamInfo<int>& param) {
                             char name[8];
                             std::snprintf(name, sizeof name, "x%02X", param.param);
                             return std::string(name);
                         });

TEST(PipedKeys, EraseAndLineEndBytesMeanWhatTheDocumentsSay) {
    // DEL and BS are Backspace: 12, erased to 1, then 1 is the hidden choice.
    for (const char* bytes : {"12\x7f" "1\n\n", "12\b1\n\n"}) {
        Game plain = through_plain_play(bytes);
        EXPECT_NE(plain.transcript.find("? 11\n"), std::string::npos) << plain.transcript;
    }
    // CR, LF and CR LF are one Enter each: 11, then an empty line.
    for (const char* bytes : {"11\r\r", "11\n\n", "11\r\n\r\n"}) {
        Game plain = through_plain_play(bytes);
        EXPECT_NE(plain.transcript.find("? 11\n"), std::string::npos) << plain.transcript;
        EXPECT_EQ(through_the_terminal(bytes).transcript, plain.transcript);
    }
}

// A script's Ctrl+C and the key after it, with the pipe still open: the key
// is the script's answer to "Hit any key", not a key typed too early, so
// the game ends without waiting for more.
TEST(PipedKeys, AreAScriptWhoseKeyAfterABreakIsNeverDropped) {
    PtyOptions options;
    options.piped_input = "\x03x";
    options.keep_piped_input_open = true;
    PtyTerminal terminal({MATKA_BINARY, "--mute"}, options);
    EXPECT_EQ(terminal.wait_exit(), 0) << terminal.screen_text();  // the pipe still open
}

// Enter held at the menu queues a restart tune for each Enter (a second and
// a half each); a Ctrl+C behind forty of them ends every wait at once, long
// before the minute they would take.
TEST(TypedKeys, ACtrlCBehindHeldEnterBreaksAtOnce) {
    PtyTerminal terminal({MATKA_BINARY, "--mute"});
    ASSERT_TRUE(terminal.wait_for_row(23, "?")) << terminal.screen_text();
    terminal.type(std::string(40, '\r') + "\x03");
    EXPECT_TRUE(terminal.wait_until([&] { return terminal.screen_text().find("*Break*") != std::string::npos; },
                                    std::chrono::seconds(15)))
        << terminal.screen_text();
    terminal.type("x");
    EXPECT_EQ(terminal.press_until_exit("x"), 0);
}

}  // namespace
}  // namespace matka
