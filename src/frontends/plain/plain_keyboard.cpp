#include "frontends/plain/plain_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace matka {

namespace {

constexpr std::uint8_t CTRL_C = 0x03;

}  // namespace

bool PlainKeyboard::post_signals(KeyQueue& keys) {
    if (StopSignals::stop_requested()) {
        post_stop(keys);
        return true;
    }
    if (StopSignals::take_interrupt()) {
        post_key(keys, Key::typed(CTRL_C));
        return true;
    }
    return false;
}

void PlainKeyboard::read_some(int timeout_ms) {
    // When the reader is full, what follows waits in the pipe (or the
    // terminal) until its keys have been handed over.
    bool reading = !at_end_ && !reader_.full();
    std::array<pollfd, 2> fds = {{{StopSignals::wake_fd(), POLLIN, 0}, {reading ? fd_ : -1, POLLIN, 0}}};
    if (poll(fds.data(), fds.size(), timeout_ms) <= 0) return;  // the time is up, or a signal came
    if (fds[0].revents != 0) StopSignals::drain();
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

// A wait that wants no key is the music's (or a look for keys typed
// ahead): input is taken in, but the next line, and the end of input, wait
// for the prompt, so that the game's whole answer to the last line is
// printed before the program ends.
void PlainKeyboard::wait_for_events(KeyQueue& keys, int timeout_ms) {
    if (post_signals(keys) || input_has_ended(keys)) return;
    read_some(timeout_ms);
    post_signals(keys);
}

// At the prompt the key queue is empty: a line, or as much of one as the
// reader holds, fits into it whole. A wait with a time limit (the idle
// limit's) reads once and gives way when nothing whole came.
void PlainKeyboard::wait_for_key(KeyQueue& keys, int timeout_ms) {
    if (post_signals(keys) || input_has_ended(keys)) return;
    auto post = [&](Key key) { post_key(keys, key); };
    for (bool waited = false;; waited = true) {
        if (reader_.has_line() || (reader_.full() && !reader_.empty())) {
            reader_.take_line(post);
            return;
        }
        if (at_end_) {
            reader_.take_line(post);
            post_end_of_input(keys);
            return;
        }
        if (waited && timeout_ms >= 0) return;
        read_some(timeout_ms);
        if (post_signals(keys)) return;
    }
}

}  // namespace matka
