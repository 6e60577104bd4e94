// Signals while the game owns the terminal. SIGINT, SIGTERM and SIGHUP only
// ask the game to end (StopSignals), so it ends through end_program with the
// terminal given back, and then by that signal; SIGWINCH asks for a redraw;
// a crash (SIGSEGV, SIGABRT, ...) and every other signal that would end the
// process (SIGUSR1, SIGXCPU, ...) give the terminal back from the handler
// itself, on a stack of its own so that a stack overflow can too, then die
// as they would have.
#pragma once

#include <termios.h>

#include <string_view>

#include "frontends/signals/stop_signals.h"

namespace matka {

class TerminalSignals {
public:
    // Installs the handlers; the previous ones come back on destruction.
    // Those of the other fatal signals wait for take_other_fatal_signals,
    // the signals held blocked until then.
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Readable once a signal has arrived; drain() empties it again.
    static int wake_fd() { return StopSignals::wake_fd(); }
    static void drain() { StopSignals::drain(); }
    // A request to end (SIGINT, SIGTERM, SIGHUP); it stays set.
    static bool stop_requested() { return StopSignals::stop_requested(); }
    // True once for every burst of resizes.
    static bool take_resize() { return StopSignals::take_resize(); }

    // What a crash gives back: the terminal `fd` gets the modes `modes`
    // and the bytes `restore` (at most 1024 of them).
    static void arm_crash_restore(int fd, const termios& modes, std::string_view restore);
    static void disarm_crash_restore();

    // At the first wait, once the first frame is out: the other fatal
    // signals' handlers go in, and the signals held meanwhile come through.
    static void take_other_fatal_signals();

private:
    StopSignals stop_signals_;
};

}  // namespace matka
