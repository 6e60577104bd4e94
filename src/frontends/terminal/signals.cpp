#include "frontends/terminal/signals.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace matka {

namespace {

// The faults: the terminal is given back, then the handler before ours (a
// sanitizer's, say) or the default action takes over.
constexpr std::array<int, 8> CRASH_SIGNALS = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS};
// The other signals whose default action ends the process (kill -USR1, a
// CPU time limit, an alarm nobody set up here, a closed pipe). They end it
// as before, but with the terminal given back first; one that the parent
// ignores or a library handles is left as it is. (SIGXFSZ is ignored by the
// whole program: a file-size limit is a write failure.)
constexpr std::array<int, 8> OTHER_FATAL_SIGNALS = {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                                    SIGPROF, SIGXCPU, SIGPIPE, SIGIO};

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

void install_crash_handler(int signal_number) {
    struct sigaction action {};
    action.sa_handler = on_crash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    sigaction(signal_number, &action, &previous_fatal[signal_number]);
    fatal_installed[signal_number] = true;
}

bool is_default_action(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

// Takes each of `signals` whose action is the default one, in one call a
// signal: the handler goes in, and where it found another action (the
// parent ignored the signal, a library handles it) that one goes back. They
// are blocked meanwhile, so one that comes in between waits and meets the
// action it should.
template <typename Signals>
void take_defaults(const Signals& signals) {
    sigset_t taken, before;
    sigemptyset(&taken);
    for (int signal_number : signals) sigaddset(&taken, signal_number);
    sigprocmask(SIG_BLOCK, &taken, &before);
    for (int signal_number : signals) {
        install_crash_handler(signal_number);
        if (is_default_action(previous_fatal[signal_number])) continue;
        sigaction(signal_number, &previous_fatal[signal_number], nullptr);
        fatal_installed[signal_number] = false;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

std::vector<int> other_fatal_signals() {
    std::vector<int> others(OTHER_FATAL_SIGNALS.begin(), OTHER_FATAL_SIGNALS.end());
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) others.push_back(signal_number);
    return others;
}

// The other fatal signals (some forty, the real-time ones included, a call
// or two each) get their handlers at the first wait, once the first frame
// is out; until then they are held blocked, so one that comes meanwhile
// waits and meets the handler. Those the program was started with blocked
// are not ours to let through.
sigset_t others_held;
bool holding_others = false;

}  // namespace

TerminalSignals::TerminalSignals() : stop_signals_(InterruptSignal::ends_program, true) {
    stack_t stack{};
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    stack_installed = sigaltstack(&stack, &previous_stack) == 0;
    for (int signal_number : CRASH_SIGNALS) install_crash_handler(signal_number);
    const std::vector<int> others = other_fatal_signals();
    sigset_t blocked, before;
    sigemptyset(&blocked);
    for (int signal_number : others) sigaddset(&blocked, signal_number);
    sigprocmask(SIG_BLOCK, &blocked, &before);
    sigemptyset(&others_held);
    for (int signal_number : others)
        if (sigismember(&before, signal_number) == 0) sigaddset(&others_held, signal_number);
    holding_others = true;
}

void TerminalSignals::take_other_fatal_signals() {
    if (!holding_others) return;
    take_defaults(other_fatal_signals());
    holding_others = false;
    sigprocmask(SIG_UNBLOCK, &others_held, nullptr);
}

TerminalSignals::~TerminalSignals() {
    disarm_crash_restore();
    if (holding_others) sigprocmask(SIG_UNBLOCK, &others_held, nullptr);
    holding_others = false;
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        if (!fatal_installed[signal_number]) continue;
        sigaction(signal_number, &previous_fatal[signal_number], nullptr);
        fatal_installed[signal_number] = false;
    }
    if (stack_installed) sigaltstack(&previous_stack, nullptr);
    stack_installed = false;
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
