// The signals that ask the program to end (SIGTERM, SIGHUP, and SIGINT
// where it is no key), a resize (SIGWINCH) and the wake-up pipe. The
// handlers only set flags and write a byte to the pipe, which a keyboard
// polls beside its input, so a blocking wait returns and the game ends
// through its own way out: the terminal given back, the transcript
// finished. Then end_by_stop_signal() ends the process by the signal that
// asked, so that its parent sees what happened (a shell's 143 or 129).
//
// A signal that the parent left ignored (nohup's SIGHUP) stays ignored.
// The pipe is made once, close-on-exec and non-blocking, on descriptors
// above 2: with standard input closed a new pipe would otherwise become
// descriptor 0, and the keyboard would read its own wake-ups as keys.
#pragma once

namespace matka {

// What a SIGINT from the terminal's own interrupt key is. In plain play the
// terminal turns the typed Ctrl+C into SIGINT, so it is that key; in the
// full screen Ctrl+C is a key of its own and the terminal's interrupt key is
// on only while the game waits for a larger terminal, where it quits. A
// SIGINT from outside (kill -INT) asks the program to end, as SIGTERM does.
enum class InterruptSignal { ends_program, is_ctrl_c };

class StopSignals {
public:
    // Installs the handlers (SIGWINCH's only when `watch_resizes`); the
    // previous ones come back on destruction.
    StopSignals(InterruptSignal interrupt, bool watch_resizes);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Readable once a signal has arrived; drain() empties it again. -1 when
    // no pipe could be made (then a signal still interrupts poll()).
    static int wake_fd();
    static void drain();
    // A request to end has come (a signal, or ask_to_end()); it stays set.
    static bool stop_requested();
    // Asks the game to end as a signal would, without one: for the program's
    // own reasons (its output cannot be written). Async-signal-safe.
    static void ask_to_end();
    // The signal that asked the program to end, 0 when none did.
    static int stop_signal();
    // A Ctrl+C that came as SIGINT (InterruptSignal::is_ctrl_c), once.
    static bool take_interrupt();
    // True once for every burst of resizes.
    static bool take_resize();
};

// When a signal asked the program to end: ends the process by it, with its
// default action (after everything that had to be given back was). Returns
// only when no signal asked.
void end_by_stop_signal();

}  // namespace matka
