// Puts the terminal in raw mode as the game does, arms the crash restore,
// then overflows its stack: the terminal must still get its modes and the
// restore bytes back.
#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "frontends/terminal/signals.h"

namespace {

volatile int depth_limit = 1 << 30;  // never reached: the stack runs out first

int recurse(int depth) {
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth >= depth_limit) return frame[0];
    return recurse(depth + 1) + frame[0];
}

}  // namespace

int main() {
    using namespace matka;
    TerminalSignals signals;
    termios before{};
    if (tcgetattr(STDOUT_FILENO, &before) != 0) return 2;
    termios raw = before;
    cfmakeraw(&raw);
    tcsetattr(STDOUT_FILENO, TCSANOW, &raw);
    TerminalSignals::arm_crash_restore(STDOUT_FILENO, before, "terminal given back\r\n");
    std::fputs("overflowing\r\n", stdout);
    std::fflush(stdout);
    return recurse(0);
}
