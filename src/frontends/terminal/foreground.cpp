#include "frontends/terminal/foreground.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace matka {

namespace {

volatile std::sig_atomic_t continued = 0;

void on_continue(int) { continued = 1; }

// Stops the process group as the terminal driver would for a read from the
// background, and returns once it has been continued; false when it was
// never stopped (the kernel drops a stop for an orphaned group, and an
// ignored or blocked SIGTTIN stops nothing).
bool stop_until_continued() {
    struct sigaction action {};
    action.sa_handler = on_continue;
    sigemptyset(&action.sa_mask);
    struct sigaction before {};
    sigaction(SIGCONT, &action, &before);
    continued = 0;
    kill(0, SIGTTIN);
    // A stop takes effect before kill() returns to here; SIGCONT's handler
    // has then run.
    bool was_stopped = continued != 0;
    sigaction(SIGCONT, &before, nullptr);
    return was_stopped;
}

}  // namespace

bool wait_until_in_foreground(int fd) {
    for (;;) {
        pid_t foreground = tcgetpgrp(fd);
        if (foreground < 0 || foreground == getpgrp()) return true;
        // Continued in the background (bg), it is stopped again.
        if (!stop_until_continued()) return false;
    }
}

}  // namespace matka
