#include "frontends/terminal/terminal_keyboard.h"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "frontends/terminal/signals.h"

namespace matka {

namespace {

// Codes for the sequences bound here, clear of curses' own and of the ones
// it gives the terminal description's extended keys.
constexpr int FIRST_BOUND_CODE = 0x2000;

// Waits until `fd` (if any) has input, a signal has arrived or `timeout_ms`
// has passed (-1: no limit). Returns the poll flags of `fd`.
short wait_for(int fd, int timeout_ms) {
    pollfd fds[2] = {{TerminalSignals::wake_fd(), POLLIN, 0}, {fd, POLLIN, 0}};
    nfds_t count = fd >= 0 ? 2 : 1;
    if (poll(fds, count, timeout_ms) < 0) return 0;  // interrupted: a signal, seen by the caller
    if (fds[0].revents != 0) TerminalSignals::drain();
    return fd >= 0 ? fds[1].revents : 0;
}

// What the signals asked since the last look: a stop, or a resize for the
// console to have drawn. True when the program is to end.
bool post_signals(KeyQueue& keys) {
    if (TerminalSignals::take_resize()) post_resize(keys);
    if (!TerminalSignals::stop_requested()) return false;
    post_stop(keys);
    return true;
}

// Every wait of either keyboard starts here: from the first one on, once
// the first frame is out, the fatal signals that are no fault have their
// handlers too (until then they were held).
void start_wait() { TerminalSignals::take_other_fatal_signals(); }

void wait_holding_terminal_keys(KeyQueue& keys, int timeout_ms) {
    start_wait();
    if (post_signals(keys)) return;
    wait_for(-1, timeout_ms);
    post_signals(keys);
}

}  // namespace

// At the first wait, once the first frame is out: the keypad's sequences
// (curses builds its tree of the terminal's key sequences here) and ours.
void TerminalKeyboard::bind_keys() {
    bound_ = true;
    keypad(stdscr, TRUE);
    // The terminal description's modified keys (kLFT5 is Ctrl+Left, ...).
    for (const std::string& name : extended_key_names()) {
        const char* bytes = tigetstr(name.c_str());
        if (bytes == nullptr || bytes == reinterpret_cast<const char*>(-1)) continue;
        int code = key_defined(bytes);
        if (code > 0)
            if (auto key = key_for_extended_name(name)) bound_codes_.emplace(code, *key);
    }
    // The sequences terminals send whether or not the description knows
    // them (screen and linux lack the modified keys).
    int next_code = FIRST_BOUND_CODE;
    for (const KeySequence& sequence : terminal_key_sequences()) {
        int code = key_defined(sequence.bytes.c_str());
        if (code == 0 && define_key(sequence.bytes.c_str(), next_code) == OK) {
            bound_codes_.emplace(next_code++, sequence.key);
        } else if (code > 0 && code > KEY_MAX) {
            bound_codes_.emplace(code, sequence.key);  // an extended key of no known name
        }
    }
}

Key TerminalKeyboard::key_for_code(int code) const {
    if (auto bound = bound_codes_.find(code); bound != bound_codes_.end()) return bound->second;
    if (code > KEY_MAX) return Key::of(KeyCode::unsupported);
    return key_for_curses_code(code).value_or(Key::of(KeyCode::unsupported));
}

// Byte by byte (wgetch, not wget_wch): curses' own UTF-8 decoding stops at
// a malformed byte and loses what follows it, so the decoding is ours.
// True when a key was posted.
bool TerminalKeyboard::take_available_keys(KeyQueue& keys) {
    nodelay(stdscr, TRUE);
    std::vector<Key> decoded;
    bool any = false;
    for (;;) {
        int value = wgetch(stdscr);
        if (value == ERR) break;
        if (value >= 0 && value <= 0xFF)
            decoder_.feed_byte(static_cast<std::uint8_t>(value), decoded);
        else if (value > KEY_MAX || key_for_curses_code(value))  // not an event such as a resize
            decoder_.feed_key(key_for_code(value), decoded);
        for (Key key : decoded) post_key(keys, key);
        any = any || !decoded.empty();
        decoded.clear();
    }
    decoder_.pause(decoded, TerminalKeyDecoder::Clock::now());
    for (Key key : decoded) post_key(keys, key);
    return any || !decoded.empty();
}

void TerminalKeyboard::wait_for_events(KeyQueue& keys, int timeout_ms) {
    start_wait();
    // The keys come through the display's curses session: until it has
    // started they wait in the terminal's input.
    if (stdscr == nullptr) {
        wait_holding_terminal_keys(keys, timeout_ms);
        return;
    }
    if (!bound_) bind_keys();
    if (post_signals(keys)) return;
    if (take_available_keys(keys)) return;
    if (input_closed_) {
        std::vector<Key> cut;
        decoder_.pause(cut);  // no more of a character cut short will come
        for (Key key : cut) post_key(keys, key);
        post_end_of_input(keys);
        return;
    }
    // A character cut short is refused once its grace is over, whether or
    // not anything comes.
    int wait_ms = timeout_ms;
    int grace_ms = decoder_.grace_left_ms(TerminalKeyDecoder::Clock::now());
    if (grace_ms >= 0 && (wait_ms < 0 || grace_ms < wait_ms)) wait_ms = grace_ms;
    short events = wait_for(STDIN_FILENO, wait_ms);
    // Hung up: what is left is taken, then no key will come again.
    if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) input_closed_ = true;
    if (post_signals(keys)) return;
    take_available_keys(keys);
}

void TerminalKeyboard::wait_holding_keys(KeyQueue& keys, int timeout_ms) {
    wait_holding_terminal_keys(keys, timeout_ms);
}

void PipedKeyboard::wait_holding_keys(KeyQueue& keys, int timeout_ms) {
    wait_holding_terminal_keys(keys, timeout_ms);
}

void PipedKeyboard::wait_for_events(KeyQueue& keys, int timeout_ms) {
    start_wait();
    mark_scripted(keys);
    if (post_signals(keys)) return;
    if (at_end_) {
        // End of input ends the program once the keys before it are taken.
        post_end_of_input(keys);
        return;
    }
    // A byte gives at most two keys: read no more than the queue has room
    // for, and leave the rest in the pipe until the game has taken keys.
    std::size_t readable = std::min(key_room(keys) / 2, sizeof input_);
    short events = wait_for(readable > 0 ? STDIN_FILENO : -1, timeout_ms);
    if (post_signals(keys)) return;
    if (events == 0) return;
    ssize_t count = read(STDIN_FILENO, input_, readable);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    auto post = [&](Key key) { post_key(keys, key); };
    if (count <= 0) {
        decoder_.finish(post);
        at_end_ = true;
        post_end_of_input(keys);
        return;
    }
    for (ssize_t i = 0; i < count; ++i) decoder_.feed(input_[i], post);
}

}  // namespace matka
