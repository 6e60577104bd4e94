// The sound's threads leave every asynchronous signal (a stop, a suspend
// and its resume, a resize, a hang-up) to the game's own thread: a signal
// handled on a sound thread would run curses' suspend or the stop's wake-up
// beside the game's drawing, two writers on one terminal. Held while a
// thread is made, the mask is what the new thread (and every thread it
// makes, the sound libraries' own among them) inherits. The faults a thread
// causes itself stay open, so that a crash there still gives the terminal
// back.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace matka {

class SignalsLeftToTheGame {
public:
    SignalsLeftToTheGame() {
        sigset_t asynchronous;
        sigfillset(&asynchronous);
        for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS}) sigdelset(&asynchronous, fault);
        pthread_sigmask(SIG_BLOCK, &asynchronous, &before_);
    }
    ~SignalsLeftToTheGame() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsLeftToTheGame(const SignalsLeftToTheGame&) = delete;
    SignalsLeftToTheGame& operator=(const SignalsLeftToTheGame&) = delete;

private:
    sigset_t before_;
};

}  // namespace matka
