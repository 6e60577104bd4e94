#include "frontends/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace matka {

namespace {

volatile std::sig_atomic_t stop_flag = 0;
volatile std::sig_atomic_t resize_flag = 0;
int wake_pipe[2] = {-1, -1};

constexpr std::array<int, 3> STOP_SIGNALS = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 6> CRASH_SIGNALS = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

struct sigaction previous_stop[STOP_SIGNALS.size()];
struct sigaction previous_winch;
struct sigaction previous_crash[CRASH_SIGNALS.size()];

// Everything the crash handler needs, prepared beforehand: it may only call
// async-signal-safe functions.
volatile std::sig_atomic_t crash_restore_armed = 0;
int crash_fd = -1;
termios crash_modes;
char crash_bytes[1024];
std::size_t crash_length = 0;

void wake() {
    int saved_errno = errno;
    char byte = 1;
    if (wake_pipe[1] >= 0) (void)!write(wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

void on_stop(int) {
    stop_flag = 1;
    wake();
}

void on_resize(int) {
    resize_flag = 1;
    wake();
}

void on_crash(int signal_number) {
    if (crash_restore_armed) {
        crash_restore_armed = 0;
        (void)tcsetattr(crash_fd, TCSANOW, &crash_modes);
        (void)!write(crash_fd, crash_bytes, crash_length);
    }
    // Die as the signal would have made it (or as the handler before ours
    // wanted): it is delivered again once this handler returns.
    for (std::size_t i = 0; i < CRASH_SIGNALS.size(); ++i)
        if (CRASH_SIGNALS[i] == signal_number) sigaction(signal_number, &previous_crash[i], nullptr);
    raise(signal_number);
}

void install(int signal_number, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait returns so the flag is seen.
    action.sa_flags = 0;
    sigaction(signal_number, &action, previous);
}

// The same descriptor moved to 3 or above: with standard input closed, a
// new pipe would otherwise become descriptor 0 and the keyboard would read
// its own wake-ups as keys.
int above_standard_descriptors(int fd) {
    if (fd > STDERR_FILENO) return fd;
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    return moved;
}

}  // namespace

TerminalSignals::TerminalSignals() {
    int ends[2] = {-1, -1};
    if (wake_pipe[0] < 0 && pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        int read_end = above_standard_descriptors(ends[0]);
        int write_end = above_standard_descriptors(ends[1]);
        if (read_end >= 0 && write_end >= 0) {
            wake_pipe[0] = read_end;
            wake_pipe[1] = write_end;
        } else {
            for (int fd : {read_end, write_end})
                if (fd >= 0) close(fd);
        }
    }
    for (std::size_t i = 0; i < STOP_SIGNALS.size(); ++i) install(STOP_SIGNALS[i], on_stop, &previous_stop[i]);
    install(SIGWINCH, on_resize, &previous_winch);
    for (std::size_t i = 0; i < CRASH_SIGNALS.size(); ++i) install(CRASH_SIGNALS[i], on_crash, &previous_crash[i]);
}

TerminalSignals::~TerminalSignals() {
    disarm_crash_restore();
    for (std::size_t i = 0; i < STOP_SIGNALS.size(); ++i) sigaction(STOP_SIGNALS[i], &previous_stop[i], nullptr);
    sigaction(SIGWINCH, &previous_winch, nullptr);
    for (std::size_t i = 0; i < CRASH_SIGNALS.size(); ++i) sigaction(CRASH_SIGNALS[i], &previous_crash[i], nullptr);
}

int TerminalSignals::wake_fd() { return wake_pipe[0]; }

void TerminalSignals::drain() {
    char buffer[64];
    while (wake_pipe[0] >= 0 && read(wake_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

bool TerminalSignals::stop_requested() { return stop_flag != 0; }

bool TerminalSignals::take_resize() {
    if (resize_flag == 0) return false;
    resize_flag = 0;
    return true;
}

void TerminalSignals::arm_crash_restore(int fd, const termios& modes, std::string_view restore) {
    crash_restore_armed = 0;
    crash_fd = fd;
    crash_modes = modes;
    crash_length = restore.size() < sizeof crash_bytes ? restore.size() : sizeof crash_bytes;
    std::memcpy(crash_bytes, restore.data(), crash_length);
    crash_restore_armed = 1;
}

void TerminalSignals::disarm_crash_restore() { crash_restore_armed = 0; }

}  // namespace matka
