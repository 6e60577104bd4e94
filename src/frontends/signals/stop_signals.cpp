#include "frontends/signals/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace matka {

namespace {

volatile std::sig_atomic_t stop_number = 0;
volatile std::sig_atomic_t end_asked = 0;
volatile std::sig_atomic_t interrupt_flag = 0;
volatile std::sig_atomic_t resize_flag = 0;
// Made once for the whole run and kept: a handler may write to it at any
// moment, also while another front end's handlers are being installed.
int wake_pipe[2] = {-1, -1};

constexpr std::array<int, 4> HANDLED = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};
std::array<struct sigaction, HANDLED.size()> previous{};
std::array<bool, HANDLED.size()> installed{};

void wake() {
    int saved_errno = errno;
    char byte = 1;
    if (wake_pipe[1] >= 0) (void)!write(wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

extern "C" void on_stop(int number) {
    if (stop_number == 0) stop_number = number;
    wake();
}

InterruptSignal interrupt_is = InterruptSignal::ends_program;

// SIGINT from the terminal's own interrupt key (the kernel sends it), or
// from outside (kill -INT, which says who sent it): the key is Ctrl+C where
// it is one (plain play), else it asks to end without being a signal to end
// by (the full screen's wait for a larger terminal, where the terminal's
// Ctrl+C is on); one from outside asks to end like SIGTERM.
extern "C" void on_interrupt(int number, siginfo_t* info, void*) {
    bool typed = info != nullptr && info->si_code == SI_KERNEL;
    if (!typed) {
        on_stop(number);
        return;
    }
    if (interrupt_is == InterruptSignal::is_ctrl_c)
        interrupt_flag = 1;
    else
        end_asked = 1;
    wake();
}

extern "C" void on_resize(int) {
    resize_flag = 1;
    wake();
}

// The same descriptor moved to 3 or above, close-on-exec.
int above_standard_descriptors(int fd) {
    if (fd > STDERR_FILENO) return fd;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    return moved;
}

void make_wake_pipe() {
    if (wake_pipe[0] >= 0) return;
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    int read_end = above_standard_descriptors(ends[0]);
    int write_end = above_standard_descriptors(ends[1]);
    if (read_end >= 0 && write_end >= 0) {
        wake_pipe[1] = write_end;
        wake_pipe[0] = read_end;
        return;
    }
    for (int fd : {read_end, write_end})
        if (fd >= 0) close(fd);
}

}  // namespace

StopSignals::StopSignals(InterruptSignal interrupt, bool watch_resizes) {
    make_wake_pipe();
    interrupt_is = interrupt;
    for (std::size_t i = 0; i < HANDLED.size(); ++i) {
        int number = HANDLED[i];
        if (number == SIGWINCH && !watch_resizes) continue;
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns so the flag is seen
        if (number == SIGINT) {
            action.sa_sigaction = on_interrupt;
            action.sa_flags |= SA_SIGINFO;
        } else {
            action.sa_handler = number == SIGWINCH ? on_resize : on_stop;
        }
        struct sigaction current {};
        if (sigaction(number, nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
        installed[i] = sigaction(number, &action, &previous[i]) == 0;
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < HANDLED.size(); ++i) {
        if (installed[i]) sigaction(HANDLED[i], &previous[i], nullptr);
        installed[i] = false;
    }
}

int StopSignals::wake_fd() { return wake_pipe[0]; }

void StopSignals::drain() {
    char buffer[64];
    while (wake_pipe[0] >= 0 && read(wake_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

bool StopSignals::stop_requested() { return stop_number != 0 || end_asked != 0; }

void StopSignals::ask_to_end() {
    end_asked = 1;
    wake();
}

int StopSignals::stop_signal() { return stop_number; }

bool StopSignals::take_interrupt() {
    if (interrupt_flag == 0) return false;
    interrupt_flag = 0;
    return true;
}

bool StopSignals::take_resize() {
    if (resize_flag == 0) return false;
    resize_flag = 0;
    return true;
}

void end_by_stop_signal() {
    int number = stop_number;
    if (number == 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
    // Not reached: the default action of these signals ends the process.
    _exit(128 + number);
}

}  // namespace matka
