// Signals while the game owns the terminal. SIGINT, SIGTERM and SIGHUP only
// ask the game to end, so it ends through end_program with the terminal
// given back; SIGWINCH asks for a redraw; a crash (SIGSEGV, SIGABRT, ...)
// and every other signal that would end the process (SIGUSR1, SIGXCPU, ...)
// give the terminal back from the handler itself, on a stack of its own so
// that a stack overflow can too, then die as they would have. The other
// handlers only set flags and write a byte to a pipe, which the keyboard
// waits on beside its input.
#pragma once

#include <termios.h>

#include <string_view>

namespace matka {

class TerminalSignals {
public:
    // Installs the handlers; the previous ones come back on destruction.
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Readable once a signal has arrived; drain() empties it again.
    static int wake_fd();
    static void drain();
    // A request to end (SIGINT, SIGTERM, SIGHUP); it stays set.
    static bool stop_requested();
    // True once for every burst of resizes.
    static bool take_resize();

    // What a crash gives back: the terminal `fd` gets the modes `modes`
    // and the bytes `restore` (at most 1024 of them).
    static void arm_crash_restore(int fd, const termios& modes, std::string_view restore);
    static void disarm_crash_restore();
};

}  // namespace matka
