// Plain play in a pseudo-terminal: where a full screen cannot work it is
// chosen by itself, a real terminal still gets the full screen, the
// terminal's own echo is not repeated, Ctrl+C and Ctrl+D; and a transcript
// kept beside the full screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "game_harness.h"
#include "support/pty_terminal.h"
#include "support/run_program.h"

namespace matka {
namespace {

// The menu's last line: once it shows, the whole first screen has.
std::string menu_end() { return " 10. Jään kotiin"; }

PtyTerminal start(const std::string& term, std::vector<std::string> extra = {}) {
    std::vector<std::string> command = {MATKA_BINARY, "--mute"};
    command.insert(command.end(), extra.begin(), extra.end());
    if (term.empty()) command.insert(command.begin(), {"/usr/bin/env", "-u", "TERM"});
    PtyOptions options;
    options.term = term.empty() ? "xterm-256color" : term;
    return PtyTerminal(command, options);
}

// The menu and its prompt are on the screen: keys typed before the prompt
// is written would be echoed ahead of it.
bool wait_for_menu_prompt(PtyTerminal& t) { return t.wait_for_text(menu_end() + "\n?"); }

TEST(PlainInATerminal, TermDumbAndTermUnsetChoosePlainPlayAndAFullTerminalTheScreen) {
    for (std::string term : {"dumb", ""}) {
        PtyTerminal t = start(term);
        ASSERT_TRUE(t.wait_for_text(menu_end())) << term << t.screen_text();
        EXPECT_FALSE(t.alternate_screen()) << term;
        if (term == "dumb") {
            t.type("\x04");  // Ctrl+D at the start of the line
            EXPECT_EQ(t.wait_exit(), 0) << term;
        } else {
            // Ended from outside: by that signal, as the shell should see it.
            t.signal(SIGHUP);
            EXPECT_EQ(t.wait_exit(), std::nullopt);
            EXPECT_EQ(t.end_signal(), SIGHUP);
        }
    }
    PtyTerminal full = start("xterm-256color");
    ASSERT_TRUE(full.wait_for_row(8, "         Pisteitä: 0"));
    EXPECT_TRUE(full.alternate_screen());
    full.signal(SIGTERM);
    full.wait_exit();
}

TEST(PlainInATerminal, TheTerminalEchoesTheLineOnceAndCtrlCBreaksOff) {
    PtyTerminal t = start("dumb");
    ASSERT_TRUE(wait_for_menu_prompt(t)) << t.screen_text();
    t.type("1\n");
    ASSERT_TRUE(t.wait_for_text("Pisteitä: 1"));
    std::string screen = t.screen_text();
    EXPECT_NE(screen.find("? 1\n\n         Pisteitä: 1\n"), std::string::npos) << screen;
    ASSERT_TRUE(t.wait_until([&] { return t.screen_text().find("3. Menet lentsikkaan ilman lippua\n?") != std::string::npos; }));
    t.type("\x03");  // Ctrl+C: SIGINT in canonical mode
    ASSERT_TRUE(t.wait_for_text("Hit any key to return to system"));
    EXPECT_NE(t.screen_text().find("*Break*\nHit any key to return to system"), std::string::npos) << t.screen_text();
    t.type("\n");
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(PlainInATerminal, CtrlCAfterTypingStartsTheBreakOnALineOfItsOwn) {
    PtyTerminal t = start("dumb");
    ASSERT_TRUE(wait_for_menu_prompt(t)) << t.screen_text();
    t.type("12");
    ASSERT_TRUE(t.wait_for_text("? 12"));
    t.type("\x03");  // the terminal shows ^C behind the 12, with no line end
    ASSERT_TRUE(t.wait_for_text("Hit any key to return to system"));
    std::string screen = t.screen_text();
    EXPECT_NE(screen.find("\n*Break*\nHit any key to return to system"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("12^C*Break*"), std::string::npos) << screen;
    t.type("\n");
    EXPECT_EQ(t.wait_exit(), 0);
}

// An editor's shell buffer (Emacs' M-x shell): TERM=dumb, the terminal in
// canonical mode with its echo off, and the editor shows the typed line
// itself. The game's text must not show it a second time.
TEST(PlainInATerminal, AnEditorsShellBufferShowsTheTypedLineOnlyOnce) {
    std::string path = testing::TempDir() + "matka_editor_transcript_" + std::to_string(getpid());
    std::remove(path.c_str());
    PtyOptions options;
    options.term = "dumb";
    PtyTerminal t({"/bin/sh", "-c", "stty -echo icanon && exec \"$0\" --mute --transcript \"$1\"", MATKA_BINARY, path},
                  options);
    ASSERT_TRUE(wait_for_menu_prompt(t)) << t.screen_text();
    t.type("1\n");
    ASSERT_TRUE(t.wait_for_text("Pisteitä: 1"));
    std::string screen = t.screen_text();
    // Nothing of the line between the prompt and the next turn: the editor
    // puts "1" and the line end there itself.
    EXPECT_NE(screen.find(menu_end() + "\n?\n         Pisteitä: 1"), std::string::npos) << screen;
    EXPECT_FALSE(t.modes().c_lflag & ECHO) << "the terminal as the editor set it";
    t.type("\x04");
    EXPECT_EQ(t.wait_exit(), 0);
    // The transcript is the dialogue: the line after its prompt.
    std::ifstream in(path, std::ios::binary);
    std::string transcript{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(transcript.find(" 10. Jään kotiin\n? 1\n\n         Pisteitä: 1"), std::string::npos) << transcript;
    std::remove(path.c_str());
}

// `matka | tee log` in a terminal: the output goes to a pipe, the keys come
// from the terminal, whose echo shows each line; it is not printed again.
TEST(PlainInATerminal, WithTheOutputPipedTheTerminalsEchoIsTheOnlyOne) {
    PtyTerminal t({"/bin/sh", "-c", "\"$0\" --mute | cat", MATKA_BINARY});
    ASSERT_TRUE(wait_for_menu_prompt(t)) << t.screen_text();
    t.type("1\n");
    ASSERT_TRUE(t.wait_for_text("Pisteitä: 1"));
    std::string screen = t.screen_text();
    EXPECT_NE(screen.find(menu_end() + "\n? 1\n\n         Pisteitä: 1"), std::string::npos) << screen;
    t.type("\x04");
    EXPECT_EQ(t.wait_exit(), 0);
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TranscriptBesideTheFullScreen, EqualsPlainPlaysTranscriptOfTheSameKeys) {
    std::string path = testing::TempDir() + "matka_full_transcript_" + std::to_string(getpid());
    std::remove(path.c_str());
    const std::vector<std::string> lines = {"1", "abc", "0", "", "5", "4", "", "Vukko", "2"};
    {
        PtyTerminal t = start("xterm-256color", {"--transcript", path});
        // One line at a time, each once its prompt shows: "?" and a blank
        // with the cursor behind them and nothing typed yet.
        auto at_fresh_prompt = [&] {
            std::string row = t.row(t.cursor_row());
            return t.cursor_visible() && !row.empty() && row.back() == '?' &&
                   t.cursor_column() == static_cast<int>(row.size()) + 2;
        };
        for (const std::string& line : lines) {
            ASSERT_TRUE(t.wait_until(at_fresh_prompt)) << line << "\n" << t.screen_text();
            std::size_t before = t.bytes_read();
            t.type(line + "\r");
            ASSERT_TRUE(t.wait_until([&] { return t.bytes_read() > before; }));
        }
        ASSERT_TRUE(t.wait_for_text("hei hei sitten"));
        t.type("x");
        EXPECT_EQ(t.wait_exit(), 0);
    }
    std::string keys;
    for (const std::string& line : lines) keys += line + "\n";
    std::string piped_path = path + "_piped";
    std::remove(piped_path.c_str());
    Finished piped = run_program({MATKA_BINARY, "--mute", "--plain", "--transcript", piped_path}, keys + "x\n");
    EXPECT_EQ(piped.exit_code, 0);
    EXPECT_EQ(contents(path), contents(piped_path));
    std::remove(path.c_str());
    std::remove(piped_path.c_str());
}

}  // namespace
}  // namespace matka
