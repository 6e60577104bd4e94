// The plain keyboard: standard input read a line at a time, as the terminal's
// canonical mode delivers it (with the terminal's own editing and echo) or as
// a pipe holds it. Each line becomes its keys and Enter (line_reader.h),
// posted when the console waits for a key and never earlier, so the console
// draws at every prompt and the plain text shows each one. End of input, seen at a
// prompt, ends the program; Ctrl+C (SIGINT) is Ctrl+C at the prompt; SIGTERM
// and SIGHUP end the program at once, also while it waits for music.
#pragma once

#include <memory>

#include "console/platform.h"
#include "frontends/plain/line_reader.h"
#include "frontends/signals/stop_signals.h"

namespace matka {

// The signal handlers of plain play, installed while it lives: SIGINT is
// the typed Ctrl+C.
struct PlainSignals {
    StopSignals signals{InterruptSignal::is_ctrl_c, false};
};

class PlainKeyboard : public Keyboard {
public:
    explicit PlainKeyboard(int fd) : fd_(fd) {}
    void wait_for_events(KeyQueue& keys, int timeout_ms) override;
    void wait_for_key(KeyQueue& keys, int timeout_ms) override;

private:
    // Waits up to `timeout_ms` for input or a signal and buffers what came.
    void read_some(int timeout_ms);
    bool post_signals(KeyQueue& keys);

    int fd_;
    bool at_end_ = false;
    LineReader reader_;
};

}  // namespace matka
