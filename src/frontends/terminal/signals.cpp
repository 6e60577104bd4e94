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
// The faults: the terminal is given back, then the handler before ours (a
// sanitizer's, say) or the default action takes over.
constexpr std::array<int, 8> CRASH_SIGNALS = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS};
// The other signals whose default action ends the process (kill -USR1, a
// CPU time limit, a file size limit, an alarm nobody set up here, a closed
// pipe). They end it as before, but with the terminal given back first;
// one that the parent ignores or a library handles is left as it is.
constexpr std::array<int, 9> OTHER_FATAL_SIGNALS = {SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                                                    SIGXCPU,   SIGXFSZ, SIGPIPE, SIGIO};

struct sigaction previous_stop[STOP_SIGNALS.size()];
struct sigaction previous_winch;
// By signal number: what was there before on_crash, for the signals it took.
struct sigaction previous_fatal[NSIG];
bool fatal_installed[NSIG] = {};

// The crash handler's own stack: a stack overflow leaves no room on the
// thread's stack to run it.
constexpr std::size_t CRASH_STACK_SIZE = 64 * 1024;
alignas(16) char crash_stack[CRASH_STACK_SIZE];
stack_t previous_stack;
bool stack_installed = false;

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
    if (signal_number > 0 && signal_number < NSIG && fatal_installed[signal_number])
        sigaction(signal_number, &previous_fatal[signal_number], nullptr);
    raise(signal_number);
}

void install(int signal_number, void (*handler)(int), struct sigaction* previous, int flags = 0) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait returns so the flag is seen.
    action.sa_flags = flags;
    sigaction(signal_number, &action, previous);
}

void install_crash_handler(int signal_number) {
    install(signal_number, on_crash, &previous_fatal[signal_number], SA_ONSTACK);
    fatal_installed[signal_number] = true;
}

bool has_default_action(int signal_number) {
    struct sigaction current {};
    return sigaction(signal_number, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
           current.sa_handler == SIG_DFL;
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
    stack_t stack{};
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    stack_installed = sigaltstack(&stack, &previous_stack) == 0;
    for (int signal_number : CRASH_SIGNALS) install_crash_handler(signal_number);
    for (int signal_number : OTHER_FATAL_SIGNALS)
        if (has_default_action(signal_number)) install_crash_handler(signal_number);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        if (has_default_action(signal_number)) install_crash_handler(signal_number);
}

TerminalSignals::~TerminalSignals() {
    disarm_crash_restore();
    for (std::size_t i = 0; i < STOP_SIGNALS.size(); ++i) sigaction(STOP_SIGNALS[i], &previous_stop[i], nullptr);
    sigaction(SIGWINCH, &previous_winch, nullptr);
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        if (!fatal_installed[signal_number]) continue;
        sigaction(signal_number, &previous_fatal[signal_number], nullptr);
        fatal_installed[signal_number] = false;
    }
    if (stack_installed) sigaltstack(&previous_stack, nullptr);
    stack_installed = false;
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
