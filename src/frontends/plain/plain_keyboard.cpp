#include "frontends/plain/plain_keyboard.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace matka {

namespace {

constexpr std::uint8_t CTRL_C = 0x03;

std::atomic<bool> interrupted{false};  // SIGINT: Ctrl+C
std::atomic<bool> stopped{false};      // SIGTERM, SIGHUP: the program is to end
std::array<int, 2> wake_pipe = {-1, -1};
constexpr std::array<int, 3> HANDLED = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, HANDLED.size()> previous{};

extern "C" void on_signal(int number) {
    int saved = errno;
    (number == SIGINT ? interrupted : stopped).store(true);
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(wake_pipe[1], &byte, 1);
    errno = saved;
}

void drain_wake_pipe() {
    char bytes[64];
    while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

PlainSignals::PlainSignals() {
    if (pipe(wake_pipe.data()) == 0)
        for (int fd : wake_pipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns to look at the flags
    for (std::size_t i = 0; i < HANDLED.size(); ++i) sigaction(HANDLED[i], &action, &previous[i]);
}

PlainSignals::~PlainSignals() {
    for (std::size_t i = 0; i < HANDLED.size(); ++i) sigaction(HANDLED[i], &previous[i], nullptr);
    for (int& fd : wake_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

bool PlainKeyboard::post_signals(KeyQueue& keys) {
    if (stopped.load()) {
        post_stop(keys);
        return true;
    }
    if (interrupted.exchange(false)) {
        post_key(keys, Key::typed(CTRL_C));
        return true;
    }
    return false;
}

void PlainKeyboard::read_some(int timeout_ms) {
    // When the reader is full, what follows waits in the pipe (or the
    // terminal) until its keys have been handed over.
    bool reading = !at_end_ && !reader_.full();
    std::array<pollfd, 2> fds = {{{wake_pipe[0], POLLIN, 0}, {reading ? fd_ : -1, POLLIN, 0}}};
    if (poll(fds.data(), fds.size(), timeout_ms) <= 0) return;  // the time is up, or a signal came
    if (fds[0].revents != 0) drain_wake_pipe();
    if (fds[1].revents == 0) return;
    char bytes[4096];
    ssize_t count = read(fd_, bytes, std::min(sizeof bytes, reader_.room()));
    if (count > 0) {
        reader_.take_in({bytes, static_cast<std::size_t>(count)});
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        at_end_ = true;  // Ctrl+D at the start of a line, the end of a pipe, a closed descriptor
        reader_.finish();
    }
}

void PlainKeyboard::wait_for_events(KeyQueue& keys, int timeout_ms) {
    if (post_signals(keys) || keys.input_ended) return;
    // A wait with a time limit is the music's (or a look for keys typed
    // ahead): input is taken in, but the next line, and the end of input,
    // wait for the prompt, so that the game's whole answer to the last line
    // is printed before the program ends.
    if (timeout_ms >= 0) {
        read_some(timeout_ms);
        post_signals(keys);
        return;
    }
    // At the prompt the key queue is empty: a line, or as much of one as
    // the reader holds, fits into it whole.
    auto post = [&](Key key) { post_key(keys, key); };
    for (;;) {
        if (reader_.has_line() || (reader_.full() && !reader_.empty())) {
            reader_.take_line(post);
            return;
        }
        if (at_end_) {
            reader_.take_line(post);
            post_end_of_input(keys);
            return;
        }
        read_some(-1);
        if (post_signals(keys)) return;
    }
}

}  // namespace matka
