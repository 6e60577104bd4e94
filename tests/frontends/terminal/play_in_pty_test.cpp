// The real program in a pseudo-terminal, read back as a player sees it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/pty_terminal.h"
#include "support/sanitizers.h"

namespace matka {
namespace {

const std::string WELCOME = "*        Tervetuloa Vukon tekemään ohjelmaan.";
const std::string STARS = "* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *";
const std::string HIDDEN_FIRST = " Onnea. Löysitte salaisen käytävän.Tämän avulla maaximipisteillä";
const std::string HIDDEN_SECOND = " voitte päästä täyteen 200:pisteeseen,jos pääsette pelin läpi...";

PtyTerminal start_game(PtyOptions options = {}) { return PtyTerminal({MATKA_BINARY, "--mute"}, std::move(options)); }

// Whether the process has a handler for the signal (its SigCgt mask).
bool catches_signal(pid_t pid, int signal_number) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal_number - 1) & 1) != 0;
    return false;
}

bool screen_is_blank(const PtyTerminal& terminal) {
    for (int row = 1; row <= terminal.rows(); ++row)
        if (!terminal.row(row).empty()) return false;
    return true;
}

bool in_raw_mode(const termios& modes) {
    return (modes.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == 0 && (modes.c_iflag & IXON) == 0;
}

bool in_line_mode(const termios& modes) {
    return (modes.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == (ICANON | ECHO | ISIG | IEXTEN) &&
           (modes.c_iflag & (IXON | ICRNL)) == (IXON | ICRNL) && (modes.c_oflag & OPOST) != 0;
}

// The terminal as it was before the game: the line discipline's modes,
// its own screen, the cursor visible in the terminal's own shape (libvterm's
// is a blinking block: ESC [ 0 SP q gives it back, a steady block would not).
void expect_terminal_back_as_before(PtyTerminal& terminal) {
    EXPECT_FALSE(terminal.alternate_screen());
    EXPECT_TRUE(in_line_mode(terminal.modes()));
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_EQ(terminal.cursor_shape(), VTERM_PROP_CURSORSHAPE_BLOCK);
    EXPECT_TRUE(terminal.cursor_blinking());
}

// The end every way out shares: all of that, the screen blank and the
// cursor top left.
void expect_screen_given_back(PtyTerminal& terminal) {
    expect_terminal_back_as_before(terminal);
    EXPECT_TRUE(screen_is_blank(terminal)) << terminal.screen_text();
    EXPECT_EQ(terminal.cursor_row(), 1);
    EXPECT_EQ(terminal.cursor_column(), 1);
}

void expect_terminal_given_back(PtyTerminal& terminal, std::optional<int> exit_code) {
    EXPECT_EQ(exit_code, 0);
    expect_screen_given_back(terminal);
}

// A signal from outside: the game ends, gives the terminal back, and then
// ends by that signal, so that the shell sees it (128 + its number).
void expect_terminal_given_back_then_ended_by(PtyTerminal& terminal, int signal_number) {
    EXPECT_EQ(terminal.wait_exit(), std::nullopt);
    EXPECT_EQ(terminal.end_signal(), signal_number) << sigabbrev_np(terminal.end_signal());
    expect_screen_given_back(terminal);
}

TEST(PlayInTerminal, MenuEchoRejectionHiddenChoiceAndBreak) {
    PtyTerminal terminal = start_game();
    ASSERT_TRUE(terminal.wait_for_row(23, "?")) << terminal.screen_text();
    EXPECT_TRUE(terminal.alternate_screen());
    // Raw mode complete: no signals, no flow control, no literal-next.
    EXPECT_TRUE(in_raw_mode(terminal.modes()));

    // The welcome box in magenta: PC 5 (170,0,170) as the 256-colour entry nearest to it.
    EXPECT_EQ(terminal.row(1), STARS);
    EXPECT_TRUE(terminal.row(2).starts_with(WELCOME)) << terminal.row(2);
    // (xterm's entry 127 is 175,0,175; libvterm has a palette of its own,
    // so the entry is what is compared.)
    EXPECT_EQ(terminal.foreground(1, 1).index, 127);
    EXPECT_EQ(terminal.background(1, 1).index, 16);  // exact black, not the theme's
    EXPECT_EQ(terminal.background(30, 80).index, 16);
    // The header in yellow, the menu in light green.
    EXPECT_EQ(terminal.row(8), "         Pisteitä: 0");
    EXPECT_EQ(terminal.foreground(8, 10).index, 227);
    EXPECT_EQ(terminal.row(10), "    Niin... tervetuloa ny sitten! Mihinkähän olisit");
    EXPECT_EQ(terminal.row(13), "  1. Afrikkaan");
    EXPECT_EQ(terminal.row(22), " 10. Jään kotiin");
    EXPECT_EQ(terminal.foreground(13, 3).index, 83);

    // The editor's cursor: a block behind the prompt, an underline after Insert.
    EXPECT_TRUE(terminal.wait_until([&] {
        return terminal.cursor_row() == 23 && terminal.cursor_column() == 3 && terminal.cursor_visible() &&
               terminal.cursor_shape() == VTERM_PROP_CURSORSHAPE_BLOCK;
    })) << terminal.cursor_row() << "," << terminal.cursor_column();
    terminal.type("\x1b[2~");
    EXPECT_TRUE(terminal.wait_until([&] { return terminal.cursor_shape() == VTERM_PROP_CURSORSHAPE_UNDERLINE; }));
    terminal.type("\x1b[2~");
    EXPECT_TRUE(terminal.wait_until([&] { return terminal.cursor_shape() == VTERM_PROP_CURSORSHAPE_BLOCK; }));

    // Typed keys are echoed, each by drawing what changed and no more.
    std::size_t before = terminal.bytes_read();
    terminal.type("a");
    ASSERT_TRUE(terminal.wait_until([&] { return terminal.row(23) == "? a" && terminal.cursor_column() == 4; }));
    EXPECT_LT(terminal.bytes_read() - before, 80u);
    terminal.type("bc");
    ASSERT_TRUE(terminal.wait_for_row(23, "? abc")) << terminal.screen_text();
    // A line that is no number is asked for again.
    EXPECT_TRUE(terminal.wait_until([&] { return terminal.cursor_column() == 6; }));
    terminal.type("\r");
    ASSERT_TRUE(terminal.wait_for_row(25, "Redo from start")) << terminal.screen_text();
    EXPECT_EQ(terminal.row(24), "");
    EXPECT_TRUE(terminal.wait_for_row(26, "?"));

    // The hidden choice: its two lines, then the menu again with 24 points.
    terminal.type("11\r");
    ASSERT_TRUE(terminal.wait_for_text(HIDDEN_FIRST + "\n" + HIDDEN_SECOND + "\n")) << terminal.screen_text();
    terminal.type("\r");
    ASSERT_TRUE(terminal.wait_for_row(8, "         Pisteitä: 24")) << terminal.screen_text();
    ASSERT_TRUE(terminal.wait_for_row(23, "?")) << terminal.screen_text();

    // Ctrl+C at the prompt is a key, not a signal.
    terminal.type("12\x03");
    ASSERT_TRUE(terminal.wait_for_row(23, "? 12*Break*")) << terminal.screen_text();
    EXPECT_TRUE(terminal.wait_for_row(24, "Hit any key to return to system"));
    EXPECT_TRUE(terminal.wait_until([&] { return !terminal.cursor_visible(); }));
    expect_terminal_given_back(terminal, terminal.press_until_exit("x"));
}

TEST(PlayInTerminal, GridIsCentredInALargerTerminal) {
    PtyOptions options;
    options.rows = 40;
    options.columns = 100;
    PtyTerminal terminal = start_game(options);
    // 40 rows: 5 above the grid; 100 columns: 10 to its left.
    ASSERT_TRUE(terminal.wait_for_row(6 + 22, std::string(10, ' ') + "?")) << terminal.screen_text();
    EXPECT_EQ(terminal.row(6), std::string(10, ' ') + STARS);
    EXPECT_EQ(terminal.row(6 + 7), std::string(10, ' ') + "         Pisteitä: 0");
    for (int row : {1, 5, 36, 40}) EXPECT_EQ(terminal.row(row), "") << row;
    // Everything around the grid is black too.
    EXPECT_EQ(terminal.background(1, 1).index, 16);
    EXPECT_EQ(terminal.background(40, 100).index, 16);
    EXPECT_EQ(terminal.background(20, 5).index, 16);
    EXPECT_EQ(terminal.foreground(6, 11).index, 127);

    // SIGTERM from outside ends the game cleanly.
    terminal.signal(SIGTERM);
    expect_terminal_given_back_then_ended_by(terminal, SIGTERM);
}

// A terminal too small for the game, and what the game says there.
PtyOptions too_small_terminal() {
    PtyOptions small;
    small.rows = 20;
    small.columns = 60;
    return small;
}
constexpr const char* TOO_SMALL_60X20 = "matka needs a terminal of 80x30; this one is 60x20";

TEST(PlayInTerminal, TooSmallTerminalWaitsUntilResized) {
    PtyTerminal terminal = start_game(too_small_terminal());
    ASSERT_TRUE(terminal.wait_for_text(TOO_SMALL_60X20)) << terminal.screen_text();
    // Keys typed meanwhile wait for the game; none is lost.
    terminal.type("11\r");
    terminal.resize(25, 70);
    ASSERT_TRUE(terminal.wait_for_text("this one is 70x25")) << terminal.screen_text();
    EXPECT_EQ(terminal.row(1), "matka needs a terminal of 80x30; this one is 70x25");
    terminal.resize(30, 80);
    ASSERT_TRUE(terminal.wait_for_text(HIDDEN_FIRST)) << terminal.screen_text();
    EXPECT_EQ(terminal.row(1), STARS);  // the whole grid drawn again
    EXPECT_EQ(terminal.row(8), "         Pisteitä: 0");
    // Growing redraws it in the middle.
    terminal.resize(32, 84);
    ASSERT_TRUE(terminal.wait_for_row(2, "  " + STARS)) << terminal.screen_text();

    terminal.signal(SIGHUP);
    expect_terminal_given_back_then_ended_by(terminal, SIGHUP);
}

// Suspended (kill -TSTP) and resumed: the game goes on, and its end still
// gives the terminal back. (The program leads its own session here, so the
// kernel does not actually stop it; the suspend's way out of the screen and
// back in is what is run.)
TEST(PlayInTerminal, SuspendAndResumeThenTheEndGivesTheTerminalBack) {
    PtyTerminal terminal = start_game();
    ASSERT_TRUE(terminal.wait_for_row(23, "?")) << terminal.screen_text();
    // Where the kernel would stop it, curses' suspend handler gives the
    // terminal back first: the signal is caught while the game waits on
    // screen. (While curses writes a frame it ignores the signal, and the
    // frame's text can be seen before that write has ended: hence the wait.)
    ASSERT_TRUE(terminal.wait_until_asleep());
    EXPECT_TRUE(catches_signal(terminal.pid(), SIGTSTP));
    terminal.signal(SIGTSTP);
    terminal.settle(std::chrono::milliseconds(200), std::chrono::seconds(5));
    terminal.signal(SIGCONT);
    terminal.type("12");
    ASSERT_TRUE(terminal.wait_for_row(23, "? 12")) << terminal.screen_text();
    terminal.type("\x03");
    ASSERT_TRUE(terminal.wait_for_text("Hit any key to return to system")) << terminal.screen_text();
    // Suspended again while the cursor is hidden.
    ASSERT_TRUE(terminal.wait_until_asleep());
    terminal.signal(SIGTSTP);
    terminal.settle(std::chrono::milliseconds(200), std::chrono::seconds(5));
    terminal.signal(SIGCONT);
    expect_terminal_given_back(terminal, terminal.press_until_exit("x"));
}

// The Linux console's 80x25 cannot simply be resized: Ctrl+C leaves, and
// the message says so.
TEST(PlayInTerminal, TooSmallTerminalEndsWithCtrlC) {
    PtyOptions options;
    options.rows = 25;
    PtyTerminal terminal = start_game(options);
    ASSERT_TRUE(terminal.wait_for_text("matka needs a terminal of 80x30; this one is 80x25")) << terminal.screen_text();
    EXPECT_TRUE(terminal.wait_for_row(2, "Ctrl+C quits; matka --plain plays in a terminal of any size."))
        << terminal.screen_text();
    terminal.type("\x03");
    expect_terminal_given_back(terminal, terminal.wait_exit());
}

// The most memory the program has held (VmHWM), in kilobytes.
long peak_memory_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return -1;
}

// Far above the game's own (4 MB; some 18 MB under the sanitizers), far
// below what curses' cells of a huge terminal would take (86 MB at
// 1000x1000).
constexpr long MEMORY_BOUND_KB = 48 * 1024;

// A terminal far too large to centre the grid in: the same kind of message
// as a small one, drawn without curses' cells for the whole terminal, then
// the game once it is resized. A storm of huge sizes costs no more.
TEST(PlayInTerminal, HugeTerminalWaitsUntilResizedInLittleMemory) {
    PtyOptions options;
    options.reported_rows = 1000;
    options.reported_columns = 1000;
    PtyTerminal terminal = start_game(options);
    ASSERT_TRUE(terminal.wait_for_text("matka can use a terminal of at most 300x100; this one is 1000x1000"))
        << terminal.screen_text();
    EXPECT_TRUE(terminal.wait_for_row(2, "Ctrl+C quits; matka --plain plays in a terminal of any size."))
        << terminal.screen_text();
    terminal.type("11\r");
    for (int i = 0; i < 50; ++i) {
        terminal.report_size(i % 2 == 0 ? 65535 : 20, 65535 - i);
        terminal.settle(std::chrono::milliseconds(2), std::chrono::seconds(1));
    }
    terminal.report_size(65535, 65535);
    ASSERT_TRUE(terminal.wait_for_text("this one is 65535x65535")) << terminal.screen_text();
    EXPECT_LT(peak_memory_kb(terminal.pid()), MEMORY_BOUND_KB);
    terminal.resize(30, 80);
    ASSERT_TRUE(terminal.wait_for_text(HIDDEN_FIRST)) << terminal.screen_text();
    EXPECT_EQ(terminal.row(1), STARS);
    terminal.signal(SIGINT);
    expect_terminal_given_back_then_ended_by(terminal, SIGINT);
}

// The largest terminal the grid is centred in.
TEST(PlayInTerminal, GridIsCentredInTheLargestTerminal) {
    PtyOptions options;
    options.rows = 100;
    options.columns = 300;
    PtyTerminal terminal = start_game(options);
    ASSERT_TRUE(terminal.wait_for_row(36 + 22, std::string(110, ' ') + "?")) << terminal.screen_text();
    EXPECT_EQ(terminal.row(36), std::string(110, ' ') + STARS);
    terminal.signal(SIGTERM);
    expect_terminal_given_back_then_ended_by(terminal, SIGTERM);
}

// When curses cannot start (here: no descriptor left for it to read the
// terminal's description with, as piped keys take one for /dev/null), one
// line says so and the exit code is 2.
TEST(PlayInTerminal, ScreenThatCannotBeSetUpIsOneLineAndExitTwo) {
    if (running_under_sanitizer()) GTEST_SKIP() << "the sanitizers' own checks need descriptors of their own";
    PtyOptions options;
    options.piped_input = "11\n";
    // Standard input, output and error, the signal pipe's two ends, /dev/null.
    options.open_files_limit = 6;
    PtyTerminal terminal = start_game(options);
    EXPECT_EQ(terminal.wait_exit(), 2);
    std::string said = terminal.screen_text();
    EXPECT_NE(said.find("matka: cannot set up the terminal screen"), std::string::npos) << said;
    expect_terminal_back_as_before(terminal);
}

// Shrunk below the grid's size in the middle of a game, the terminal shows
// the size message, and the first Ctrl+C typed behind it quits, as at the
// start.
TEST(PlayInTerminal, CtrlCBehindTheSizeMessageAfterShrinkingQuits) {
    PtyTerminal terminal = start_game();
    ASSERT_TRUE(terminal.wait_for_row(23, "?")) << terminal.screen_text();
    terminal.type("12");
    ASSERT_TRUE(terminal.wait_for_row(23, "? 12")) << terminal.screen_text();
    terminal.resize(25, 80);
    ASSERT_TRUE(terminal.wait_for_text("matka needs a terminal of 80x30; this one is 80x25")) << terminal.screen_text();
    terminal.type("\x03");
    expect_terminal_given_back(terminal, terminal.wait_exit());
}

// --idle-timeout: one rule for the full screen, plain play and the window.
// A player who leaves the keys alone, at a prompt, behind the size message
// or with an open pipe that sends nothing, is sent off in the game's own
// words with exit code 0 and the terminal given back; the time counts from
// the last key, whatever key it was (a lone Esc, one the editor refuses).
struct IdleCase {
    const char* name;
    std::vector<std::string> options;  // besides --mute and the timeout
    int rows = 30;
    const char* key = nullptr;  // typed a while after the first screen
    bool from_open_pipe = false;
    bool full_screen = true;    // the farewell stands alone on a blank screen
    friend void PrintTo(const IdleCase& shown, std::ostream* out) { *out << shown.name; }
};

class IdlePlayer : public testing::TestWithParam<IdleCase> {};

constexpr const char* IDLE_FAREWELL = "Taisit nukahtaa! Peli loppui, kun et painanut mitään. hei hei sitten.";

TEST_P(IdlePlayer, IsEndedInTheGamesWordsWithTheTerminalGivenBack) {
    const IdleCase& idle = GetParam();
    PtyOptions options;
    options.rows = idle.rows;
    if (idle.from_open_pipe) {
        options.piped_input = "";
        options.keep_piped_input_open = true;
    }
    // The graphics libraries behind SDL's offscreen window keep memory to the
    // end (not the game's): a sanitizer build leaves leak checking to the
    // tests of the game's own memory.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string window_asan = std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":detect_leaks=0";
    bool window = std::find(idle.options.begin(), idle.options.end(), "--window") != idle.options.end();
    std::vector<std::string> command = {"/usr/bin/env", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    if (window) command.push_back(window_asan);
    command.insert(command.end(), {MATKA_BINARY, "--mute", "--idle-timeout", "0.03"});
    command.insert(command.end(), idle.options.begin(), idle.options.end());
    auto last_key = std::chrono::steady_clock::now();
    // 0.03 minutes: 1.8 seconds.
    PtyTerminal terminal(command, options);
    if (idle.key != nullptr) {
        ASSERT_TRUE(terminal.wait_until([&] { return !terminal.screen_text().empty(); })) << terminal.screen_text();
        terminal.settle(std::chrono::milliseconds(1000), std::chrono::seconds(5));
        last_key = std::chrono::steady_clock::now();
        terminal.type(idle.key);
    }
    std::optional<int> exit_code = terminal.wait_exit();
    if (terminal.screen_text().find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "no offscreen video driver: " << terminal.screen_text();
    EXPECT_GE(std::chrono::steady_clock::now() - last_key, std::chrono::milliseconds(1800));
    EXPECT_EQ(exit_code, 0);
    expect_terminal_back_as_before(terminal);
    if (idle.full_screen) {
        EXPECT_EQ(terminal.row(1), IDLE_FAREWELL) << terminal.screen_text();
        EXPECT_EQ(terminal.row(2), "");
        EXPECT_EQ(terminal.cursor_row(), 2);
        EXPECT_EQ(terminal.cursor_column(), 1);
    } else {
        std::string text = terminal.screen_text();
        while (!text.empty() && text.back() == '\n') text.pop_back();
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), IDLE_FAREWELL) << terminal.screen_text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, IdlePlayer,
    testing::Values(IdleCase{"AtThePrompt", {}, 30, "1"}, IdleCase{"AfterALoneEsc", {}, 30, "\x1b"},
                    IdleCase{"AfterAKeyTheEditorRefuses", {}, 30, "\x1b[99~"},
                    IdleCase{"BehindTheSizeMessage", {}, 25},
                    IdleCase{"FullScreenFromAnOpenPipe", {}, 30, nullptr, true},
                    IdleCase{"PlainFromAnOpenPipe", {"--plain"}, 30, nullptr, true, false},
                    IdleCase{"PlainAfterALine", {"--plain"}, 30, "1\n", false, false},
                    IdleCase{"InTheWindow", {"--window"}, 30, nullptr, false, false}),
    [](const testing::TestParamInfo<IdleCase>& shown) { return shown.param.name; });

TEST(PlayInTerminal, PipedKeysPlayToTheEndOfInput) {
    PtyOptions options;
    options.piped_input = "abc\n11\n\n";
    PtyTerminal terminal = start_game(options);
    bool rejected = false;
    bool hidden_choice_taken = false;
    terminal.watch([&] {
        if (terminal.row(25) == "Redo from start") rejected = true;
        if (terminal.row(8) == "         Pisteitä: 24") hidden_choice_taken = true;
    });
    expect_terminal_given_back(terminal, terminal.wait_exit());
    EXPECT_TRUE(rejected);
    EXPECT_TRUE(hidden_choice_taken);
}

// `matka <&-`: no key can ever come, so the game ends at once.
TEST(PlayInTerminal, ClosedStandardInputIsTheEndOfInput) {
    PtyOptions options;
    options.closed_descriptors = {STDIN_FILENO};
    PtyTerminal terminal = start_game(options);
    expect_terminal_given_back(terminal, terminal.wait_exit());
}

class Crash : public testing::TestWithParam<int> {};

TEST_P(Crash, GivesTheTerminalBackBeforeDying) {
    PtyTerminal terminal = start_game();
    ASSERT_TRUE(terminal.wait_for_row(23, "?")) << terminal.screen_text();
    ASSERT_TRUE(in_raw_mode(terminal.modes()));
    // At the prompt, not while the sound's thread is being started just
    // after the menu: a sanitizer's report of a signal that lands inside
    // thread creation can wait forever for the lock that creation holds.
    ASSERT_TRUE(terminal.wait_until_asleep());
    terminal.signal(GetParam());
    terminal.wait_exit();  // killed by the signal, or by the sanitizer's report of it
    ASSERT_TRUE(terminal.exited());
    expect_terminal_back_as_before(terminal);
}

// Before the game's first screen (held back by a terminal too small for
// it), a fatal signal that is no fault still gives the terminal back.
TEST(Crash, WhileTheTerminalIsTooSmallAFatalSignalGivesItBack) {
    PtyTerminal terminal = start_game(too_small_terminal());
    ASSERT_TRUE(terminal.wait_for_text(TOO_SMALL_60X20)) << terminal.screen_text();
    ASSERT_TRUE(terminal.wait_until_asleep());
    terminal.signal(SIGUSR1);
    terminal.wait_exit();
    ASSERT_TRUE(terminal.exited());
    expect_terminal_back_as_before(terminal);
}

// The crash handler runs on a stack of its own, so even a stack overflow
// gives the terminal back.
TEST(CrashOnOverflowedStack, GivesTheTerminalBack) {
    // A tall terminal, so that the restore stays on the screen while a
    // sanitizer's report of the overflow comes right behind it.
    PtyOptions tall;
    tall.rows = 500;
    PtyTerminal terminal({STACK_OVERFLOW_PROBE_BINARY}, tall);
    // Each line seen as it is written, from the first byte on: both lines
    // may come in one read, and a sanitizer's long report right behind them
    // may scroll them away before a look at the whole screen. The rows at
    // the cursor are enough, and cheap enough to look at after every byte.
    bool overflowing = false;
    bool given_back = false;
    terminal.watch([&] {
        for (int row = std::max(1, terminal.cursor_row() - 1); row <= terminal.cursor_row(); ++row) {
            std::string text = terminal.row(row);
            overflowing = overflowing || text == "overflowing";
            given_back = given_back || (overflowing && text == "terminal given back");
        }
    });
    terminal.wait_exit();
    ASSERT_TRUE(terminal.exited());
    EXPECT_TRUE(overflowing) << terminal.screen_text();
    EXPECT_TRUE(given_back) << terminal.screen_text();
    EXPECT_TRUE(in_line_mode(terminal.modes()));
}

// The faults, and every other signal whose default action ends the process
// (but SIGXFSZ, which the program ignores: a file-size limit is a write
// failure).
INSTANTIATE_TEST_SUITE_P(Signals, Crash,
                         testing::Values(SIGSEGV, SIGABRT, SIGTRAP, SIGSYS, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                         SIGPROF, SIGXCPU, SIGPIPE, SIGIO, SIGRTMIN, SIGRTMAX),
                         [](const testing::TestParamInfo<int>& param) {
                             if (param.param == SIGRTMIN) return std::string("rtmin");
                             if (param.param == SIGRTMAX) return std::string("rtmax");
                             std::string name = sigabbrev_np(param.param);
                             for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                             return name;
                         });

// A fatal signal that the game was started with ignored (trap '' in the
// shell, nohup's way) stays ignored: sent, it ends nothing.
TEST(PlayInTerminal, AFatalSignalStartedIgnoredStaysIgnored) {
    PtyTerminal terminal({"/bin/sh", "-c", "trap '' USR2 RTMIN; exec \"$0\" --mute", MATKA_BINARY});
    ASSERT_TRUE(terminal.wait_for_row(23, "?")) << terminal.screen_text();
    terminal.signal(SIGUSR2);
    terminal.signal(SIGRTMIN);
    terminal.type("12");
    ASSERT_TRUE(terminal.wait_for_row(23, "? 12")) << terminal.screen_text();
    EXPECT_FALSE(terminal.exited());
    terminal.signal(SIGTERM);
    expect_terminal_given_back_then_ended_by(terminal, SIGTERM);
}

struct TermColors {
    const char* term;
    std::optional<int> magenta;  // the welcome box's colour entry; none without colours
    bool alternate_screen;
};

void PrintTo(const TermColors& colors, std::ostream* out) { *out << colors.term; }

class TerminalTypes : public testing::TestWithParam<TermColors> {};

TEST_P(TerminalTypes, PlaysAndGivesTheTerminalBack) {
    PtyOptions options;
    options.term = GetParam().term;
    PtyTerminal terminal = start_game(options);
    ASSERT_TRUE(terminal.wait_for_row(23, "?")) << terminal.screen_text();
    EXPECT_EQ(terminal.alternate_screen(), GetParam().alternate_screen);
    EXPECT_EQ(terminal.row(1), STARS);
    EXPECT_EQ(terminal.row(22), " 10. Jään kotiin");
    EXPECT_EQ(terminal.foreground(1, 1).index, GetParam().magenta);
    terminal.type("\x03");
    ASSERT_TRUE(terminal.wait_for_text("Hit any key to return to system")) << terminal.screen_text();
    expect_terminal_given_back(terminal, terminal.press_until_exit(" "));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalTypes,
                         testing::Values(TermColors{"xterm-256color", 127, true}, TermColors{"xterm", 5, true},
                                         TermColors{"screen-256color", 127, true}, TermColors{"linux", 5, false},
                                         TermColors{"vt100", std::nullopt, false}),
                         [](const testing::TestParamInfo<TermColors>& param) {
                             std::string name = param.param.term;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// Runs matka with its standard output going to a pipe: no full screen can
// work there, so the game is played as plain text (tests/frontends/plain).
TEST(PlayInTerminal, StandardOutputNotATerminalPlaysPlainText) {
    int output[2];
    int errors[2];
    ASSERT_EQ(pipe(output), 0);
    ASSERT_EQ(pipe(errors), 0);
    pid_t pid = fork();
    if (pid == 0) {
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        execl(MATKA_BINARY, MATKA_BINARY, "--mute", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    close(errors[1]);
    std::string shown;
    std::string said;
    char buffer[512];
    for (ssize_t count; (count = read(output[0], buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(count));
    for (ssize_t count; (count = read(errors[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(count));
    int status = 0;
    waitpid(pid, &status, 0);
    close(output[0]);
    close(errors[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(shown.find(" 10. J\u00e4\u00e4n kotiin\n? "), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << "no escape sequences";
    EXPECT_EQ(said, "");
}

// A description without cursor addressing (made here with tic; it can still
// switch to the alternate screen) is refused in one line, and nothing else
// reaches the terminal: not even the switch curses holds for taking the
// screen.
TEST(PlayInTerminal, TerminalThatCannotPlaceTheCursorIsRefused) {
    char folder[] = "/tmp/matka-terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string source = std::string(folder) + "/nocup.src";
    std::ofstream(source) << "nocup|a screen that cannot place the cursor,\n"
                             "\tcols#80, lines#30,\n"
                             "\tclear=\\E[H\\E[2J, smcup=\\E[?1049h, rmcup=\\E[?1049l,\n";
    ASSERT_EQ(std::system(("tic -o " + std::string(folder) + " " + source).c_str()), 0);
    PtyOptions options;
    options.term = "nocup";
    PtyTerminal terminal({"/usr/bin/env", "TERMINFO=" + std::string(folder), MATKA_BINARY, "--mute"}, options);
    EXPECT_EQ(terminal.wait_exit(), 2);
    std::string said = terminal.screen_text();
    EXPECT_NE(said.find("matka: the terminal type 'nocup' cannot place the cursor"), std::string::npos) << said;
    expect_terminal_back_as_before(terminal);
    std::filesystem::remove_all(folder);
}

TEST(PlayInTerminal, UnknownTerminalTypeIsRefused) {
    PtyOptions options;
    options.term = "no-such-terminal";
    PtyTerminal terminal = start_game(options);
    EXPECT_EQ(terminal.wait_exit(), 2);
    std::string said = terminal.screen_text();
    EXPECT_NE(said.find("unknown terminal type 'no-such-terminal' (TERM)"), std::string::npos) << said;
    // The ways to play that need no description of the terminal.
    EXPECT_NE(said.find("--plain"), std::string::npos) << said;
    EXPECT_NE(said.find("--window"), std::string::npos) << said;
}

}  // namespace
}  // namespace matka
