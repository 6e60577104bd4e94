// The soak: the real program in a pseudo-terminal fed random keys, escape
// sequences, invalid bytes, bursts of Esc, resizes (too small, too large
// and back) and suspend/resume, then Ctrl+C. Every run of the program must
// end with exit code 0 and the terminal as it was before; a game that ends
// on its own (the goodbye) is started again. tools/soak.sh runs it on the
// AddressSanitizer build and looks for sanitizer reports.
//   terminal_soak BINARY KEYS [SEED]
#include <signal.h>
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/pty_terminal.h"

namespace {

using matka::PtyTerminal;

const std::vector<std::string> SEQUENCES = {
    "\r", "\x1b", "\x7f", "\t", "\n", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[H", "\x1b[F",
    "\x1b[2~", "\x1b[3~", "\x1b[5~", "\x1b[6~", "\x1bOP", "\x1b[15~", "\x1b[24~", "\x1b[1;5D", "\x1b[1;5C",
    "\x1b[1;5F", "\x1b[1;2P", "\x1b[Z", "\x1bx", "\x1b" "1", "\x1b[99;7z", "\x1b[", "\x1bO", "\x14",
    "\xc3\xa4", "\xc3\x84", "\xe2\x82\xac", "\xc3", "\x9b", "\xff", "\xf0\x9f\x98\x80", "\x05", "\x0b", "\x12",
};

bool in_line_mode(const termios& modes) {
    return (modes.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == (ICANON | ECHO | ISIG | IEXTEN) &&
           (modes.c_iflag & (IXON | ICRNL)) == (IXON | ICRNL) && (modes.c_oflag & OPOST) != 0;
}

// The end of one run: exit code 0, the terminal given back.
bool ended_well(PtyTerminal& terminal, std::optional<int> exit_code, const char* how) {
    bool good = exit_code == 0 && !terminal.alternate_screen() && in_line_mode(terminal.modes()) &&
                terminal.cursor_visible();
    if (!good)
        std::fprintf(stderr, "soak: a run %s ended badly: exit %d, alternate screen %d, line mode %d, cursor visible %d\n%s",
                     how, exit_code ? *exit_code : -1, terminal.alternate_screen(), in_line_mode(terminal.modes()),
                     terminal.cursor_visible(), terminal.screen_text().c_str());
    return good;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: terminal_soak BINARY KEYS [SEED]\n");
        return 2;
    }
    std::string binary = argv[1];
    long total = std::atol(argv[2]);
    unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1u;
    std::mt19937 random(seed);
    auto chance = [&](int one_in) { return std::uniform_int_distribution<int>(0, one_in - 1)(random) == 0; };
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    auto start = std::chrono::steady_clock::now();
    long keys = 0, resizes = 0, suspends = 0, runs = 1, chunks = 0;
    // A run starts once the game shows its first prompt (raw mode).
    auto start_run = [&] {
        auto started = std::make_unique<PtyTerminal>(std::vector<std::string>{binary, "--mute"});
        if (!started->wait_for_row(23, "?")) {
            std::fprintf(stderr, "soak: the game did not start\n%s", started->screen_text().c_str());
            std::exit(1);
        }
        return started;
    };
    auto terminal = start_run();
    while (keys < total) {
        if (terminal->exited()) {
            if (!ended_well(*terminal, terminal->wait_exit(), "on its own")) return 1;
            terminal = start_run();
            ++runs;
        }
        std::string chunk;
        int count = pick(1, 64);
        for (int i = 0; i < count; ++i, ++keys) {
            int kind = pick(0, 9);
            if (kind < 4) {
                chunk += static_cast<char>(pick(0, 3) == 0 ? pick('0', '9') : pick(0x20, 0x7e));
            } else if (kind < 8) {
                chunk += SEQUENCES[static_cast<std::size_t>(pick(0, static_cast<int>(SEQUENCES.size()) - 1))];
            } else {
                // Ctrl+C only at the end. Nor the bytes the terminal's line
                // discipline acts on before the game's raw mode and after
                // it has given the terminal back (Ctrl+S stops the output,
                // Ctrl+Z suspends, Ctrl+\\ quits): a game that ends on its
                // own leaves the next keys to that terminal.
                char byte = static_cast<char>(pick(0, 255));
                if (byte != '\x03' && byte != '\x13' && byte != '\x1a' && byte != '\x1c') chunk += byte;
            }
        }
        if (chance(2000)) {
            chunk += std::string(static_cast<std::size_t>(pick(1000, 100000)), '\x1b');
            keys += 1000;
        }
        terminal->type(chunk);
        if (chance(300)) {
            // A size too small for the grid holds the game (and its reading
            // of keys) until the next resize, so that one comes soon.
            static const int SIZES[][2] = {{30, 80}, {25, 80}, {40, 120}, {20, 60}, {31, 81}, {30, 80}};
            const int* size = SIZES[pick(0, 5)];
            terminal->resize(size[0], size[1]);
            ++resizes;
            if (size[0] < 30 || size[1] < 80) {
                terminal->settle(std::chrono::milliseconds(20), std::chrono::seconds(1));
                terminal->resize(30, 80);
                ++resizes;
            }
        }
        if (chance(2000)) {
            // Resumed only once it has stopped, as a shell's job control
            // does: a SIGCONT before the stop would leave it stopped.
            terminal->signal(SIGTSTP);
            auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (matka::process_state(terminal->pid()) != 'T' && !terminal->exited() && std::chrono::steady_clock::now() < limit)
                terminal->settle(std::chrono::milliseconds(10), std::chrono::seconds(1));
            terminal->signal(SIGCONT);
            ++suspends;
        }
        // Now and then the game catches up with the keys (its screen quiet
        // for a moment), so that they never pile up beyond a few thousand.
        if (++chunks % 64 == 0) terminal->settle(std::chrono::milliseconds(200), std::chrono::seconds(60));
    }
    // The end: a size that shows the grid; the keys still waiting played
    // out (the screen quiet for a second); then Ctrl+C and any key.
    terminal->resize(30, 80);
    terminal->settle(std::chrono::seconds(5), std::chrono::minutes(10));  // longer than a tune
    // Ctrl+C at the prompt, then one more key for "Hit any key".
    auto end_limit = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!terminal->exited() && std::chrono::steady_clock::now() < end_limit) {
        terminal->type("\x03");
        terminal->settle(std::chrono::milliseconds(500), std::chrono::seconds(5));
    }
    if (!terminal->exited()) {
        // Left running for a look from outside (gdb -p) before it is killed.
        std::fprintf(stderr, "soak: pid %d did not end at Ctrl+C; waiting a minute before killing it\n",
                     static_cast<int>(terminal->pid()));
        terminal->settle(std::chrono::seconds(60), std::chrono::seconds(60));
    }
    if (!ended_well(*terminal, terminal->wait_exit(), "at Ctrl+C")) return 1;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %ld keys, %ld resizes, %ld suspends, %ld runs of the program, %.0f s: every run ended with exit "
                "code 0 and the terminal as before\n",
                keys, resizes, suspends, runs, seconds);
    return 0;
}
