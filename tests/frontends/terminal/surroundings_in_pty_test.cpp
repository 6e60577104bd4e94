// The full screen where its surroundings are unkind: a TERM with control
// bytes in it, a letter whose bytes a slow link splits across two reads, a
// shell that starts the game in the background, a transcript whose reader
// stops reading. The real program in a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/pty_terminal.h"

namespace matka {
namespace {

using namespace std::chrono_literals;

PtyTerminal start_game(PtyOptions options = {}, std::vector<std::string> more = {}) {
    std::vector<std::string> command = {MATKA_BINARY, "--mute"};
    command.insert(command.end(), more.begin(), more.end());
    return PtyTerminal(std::move(command), std::move(options));
}

// The menu's prompt, with the game asleep there waiting for a key.
void wait_at_menu(PtyTerminal& terminal) {
    ASSERT_TRUE(terminal.wait_for_row(23, "?")) << terminal.screen_text();
    ASSERT_TRUE(terminal.wait_until_asleep());
}

// A hostile TERM reaches the terminal as text, its escape shown, never as
// the escape sequence it is.
TEST(Surroundings, ATermWithControlBytesIsShownEscapedInItsMessage) {
    PtyOptions options;
    options.term = "xterm\x1b[31m";
    PtyTerminal terminal = start_game(options);
    EXPECT_EQ(terminal.wait_exit(), 2);
    std::string said = terminal.screen_text();
    EXPECT_NE(said.find("unknown terminal type 'xterm\\x1b[31m' (TERM)"), std::string::npos) << said;
}

// "ä" is two bytes; over SSH they may come in two TCP segments. The second
// byte coming 50 ms after the first (within the grace) is still the letter.
TEST(Surroundings, ALetterSplitAcrossTwoReadsIsKept) {
    PtyTerminal terminal = start_game();
    wait_at_menu(terminal);
    terminal.type("1\xc3");
    ASSERT_TRUE(terminal.wait_for_row(23, "? 1")) << terminal.screen_text();
    std::this_thread::sleep_for(50ms);
    terminal.type("\xa4" "2");
    EXPECT_TRUE(terminal.wait_for_row(23, "? 1\u00e42")) << terminal.screen_text();
}

// `matka &` from an interactive shell: stopped before it writes a byte, so
// the user's screen stays as it was; `fg` brings the game up.
TEST(Surroundings, StartedInTheBackgroundWritesNothingUntilBroughtToTheForeground) {
    PtyTerminal shell({"/bin/bash", "--norc", "--noprofile", "-i"});
    shell.type(std::string("PS1='$ '; \"") + MATKA_BINARY + "\" --mute & echo \"game=$!\"\r");
    pid_t game = 0;
    ASSERT_TRUE(shell.wait_until([&] {
        std::string screen = shell.screen_text();
        std::size_t at = screen.rfind("game=");
        if (at != std::string::npos) game = static_cast<pid_t>(std::atoi(screen.c_str() + at + 5));
        return game > 0;
    })) << shell.screen_text();
    ASSERT_TRUE(shell.wait_until([&] { return process_state(game) == 'T'; })) << "the game was never stopped";
    shell.settle(200ms, 5s);
    EXPECT_FALSE(shell.alternate_screen());
    EXPECT_NE(shell.screen_text().find("game="), std::string::npos) << shell.screen_text();
    shell.type("fg\r");
    EXPECT_TRUE(shell.wait_for_row(23, "?")) << shell.screen_text();
    EXPECT_TRUE(shell.alternate_screen());
    shell.type("\x03");
    ASSERT_TRUE(shell.wait_for_text("Hit any key")) << shell.screen_text();
    shell.type(" ");
    ASSERT_TRUE(shell.wait_until([&] { return process_state(game) == 0 || process_state(game) == 'Z'; }));
    shell.type("exit\r");
    EXPECT_EQ(shell.wait_exit(), 0);
}

// Where it cannot be stopped to wait (SIGTTIN ignored), the background game
// says so in one line and leaves the screen alone.
TEST(Surroundings, StartedInTheBackgroundWithoutAWayToWaitSaysSoAndExitsTwo) {
    PtyTerminal shell({"/bin/bash", "--norc", "--noprofile", "-i"});
    shell.type(std::string("PS1='$ '; trap '' TTIN; \"") + MATKA_BINARY +
               "\" --mute & wait $!; echo \"code=\"$?\r");
    ASSERT_TRUE(shell.wait_for_text("code=2")) << shell.screen_text();
    EXPECT_FALSE(shell.alternate_screen());
    EXPECT_NE(shell.screen_text().find("matka: started in the background, where it cannot wait for the terminal"),
              std::string::npos)
        << shell.screen_text();
    shell.type("exit\r");
    EXPECT_EQ(shell.wait_exit(), 0);
}

// A transcript's reader that stops reading never holds the full screen:
// Ctrl+C still ends the game, and the transcript's failure is said once
// the terminal is given back.
TEST(Surroundings, ATranscriptWhoseReaderStopsReadingLeavesCtrlCWorking) {
    std::string folder = testing::TempDir() + "matka_surroundings_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    std::string fifo = folder + "/transcript";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    PtyTerminal terminal = start_game({}, {"--transcript", fifo});
    wait_at_menu(terminal);
    std::string lines;
    for (int i = 0; i < 4000; ++i) lines += "abc\r";  // "Redo from start": more than pipe and backlog hold
    terminal.type(lines);
    terminal.type("\x03");
    ASSERT_TRUE(terminal.wait_for_text("Hit any key")) << terminal.screen_text();
    std::optional<int> code = terminal.press_until_exit(" ");
    close(reader);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(code, 3);
    EXPECT_NE(terminal.screen_text().find("its reader does not read it; the game goes on without it"), std::string::npos)
        << terminal.screen_text();
}

}  // namespace
}  // namespace matka
