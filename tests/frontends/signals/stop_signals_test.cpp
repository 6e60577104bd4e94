// The signals that end the program, each case in a child process (a death
// test), since a signal's flag, once set, stays set for the process.
#include "frontends/signals/stop_signals.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace matka {
namespace {

// A child's verdict: its line on standard error, then exit code 0.
[[noreturn]] void verdict(bool ok, const char* what) {
    std::fprintf(stderr, "%s: %s\n", ok ? "yes" : "no", what);
    std::_Exit(0);
}

// kill -INT from outside asks the program to end, like SIGTERM, even where
// the terminal's own interrupt key would be the game's Ctrl+C.
void sigint_from_outside() {
    StopSignals signals(InterruptSignal::is_ctrl_c, false);
    raise(SIGINT);
    verdict(StopSignals::stop_requested() && StopSignals::stop_signal() == SIGINT && !StopSignals::take_interrupt(),
            "a stop, no Ctrl+C");
}

TEST(StopSignalsDeathTest, ASigintFromOutsideIsAStopNotTheGamesCtrlC) {
    EXPECT_EXIT(sigint_from_outside(), testing::ExitedWithCode(0), "^yes: ");
}

// A signal makes the wake-up descriptor readable, so that a wait that
// began just before it still returns; drain() empties it again.
void signal_wakes() {
    StopSignals signals(InterruptSignal::ends_program, false);
    pollfd wake{StopSignals::wake_fd(), POLLIN, 0};
    bool quiet_before = poll(&wake, 1, 0) == 0;
    raise(SIGHUP);
    bool readable = poll(&wake, 1, 0) == 1 && (wake.revents & POLLIN) != 0;
    StopSignals::drain();
    bool quiet_after = poll(&wake, 1, 0) == 0;
    verdict(quiet_before && readable && quiet_after && StopSignals::stop_signal() == SIGHUP, "woken, then drained");
}

TEST(StopSignalsDeathTest, ASignalWakesTheWaitUntilDrained) {
    EXPECT_EXIT(signal_wakes(), testing::ExitedWithCode(0), "^yes: ");
}

// The terminal's own interrupt key, where it is the game's Ctrl+C (plain
// play): the kernel's SIGINT is taken once as that key, and is no stop.
// The child gets a pseudo-terminal of its own as its controlling terminal
// and types the interrupt character on it.
void ctrl_c_from_the_terminal() {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || setsid() < 0) verdict(false, "no terminal");
    int terminal = open(ptsname(master), O_RDWR);
    if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) verdict(false, "no controlling terminal");
    StopSignals signals(InterruptSignal::is_ctrl_c, false);
    char interrupt = '\x03';
    if (write(master, &interrupt, 1) != 1) verdict(false, "not typed");
    pollfd wake{StopSignals::wake_fd(), POLLIN, 0};
    poll(&wake, 1, 5000);
    bool first = StopSignals::take_interrupt();
    bool second = StopSignals::take_interrupt();
    verdict(first && !second && !StopSignals::stop_requested(), "Ctrl+C once, no stop");
}

TEST(StopSignalsDeathTest, TheTerminalsInterruptKeyIsCtrlCTakenOnce) {
    EXPECT_EXIT(ctrl_c_from_the_terminal(), testing::ExitedWithCode(0), "^yes: ");
}

extern "C" void handler_of_before(int) {}

constexpr int HANDLED[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};

bool all_have_the_handler_of_before() {
    for (int number : HANDLED) {
        struct sigaction now {};
        sigaction(number, nullptr, &now);
        if ((now.sa_flags & SA_SIGINFO) != 0 || now.sa_handler != handler_of_before) return false;
    }
    return true;
}

// A front end that ends gives back the handlers it found, for every signal
// it handled.
void handlers_given_back() {
    struct sigaction before {};
    before.sa_handler = handler_of_before;
    sigemptyset(&before.sa_mask);
    for (int number : HANDLED) sigaction(number, &before, nullptr);
    bool replaced = false;
    {
        StopSignals signals(InterruptSignal::ends_program, true);
        replaced = !all_have_the_handler_of_before();
    }
    verdict(replaced && all_have_the_handler_of_before(), "replaced, then given back");
}

TEST(StopSignalsDeathTest, TheHandlersReplacedComeBackAtTheEnd) {
    EXPECT_EXIT(handlers_given_back(), testing::ExitedWithCode(0), "^yes: ");
}

// The signal that asked is blocked when the program has given everything
// back (a parent started it with that signal blocked, say): the process
// still ends by that signal, not by an exit code.
void end_with_the_signal_blocked() {
    StopSignals signals(InterruptSignal::ends_program, false);
    raise(SIGTERM);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
    end_by_stop_signal();
    verdict(false, "end_by_stop_signal returned");
}

TEST(StopSignalsDeathTest, TheSignalThatAskedEndsTheProcessEvenWhenBlocked) {
    EXPECT_EXIT(end_with_the_signal_blocked(), testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace matka
