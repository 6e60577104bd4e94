#include "frontends/terminal/terminal_keyboard.h"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>

#include "frontends/terminal/signals.h"

namespace matka {

namespace {

constexpr wint_t ESC = 0x1B;
// Codes for the sequences bound here, clear of curses' own and of the ones
// it gives the terminal description's extended keys.
constexpr int FIRST_BOUND_CODE = 0x2000;

// Waits until `fd` (if any) has input or a signal has arrived. Returns the
// poll flags of `fd`.
short wait_for(int fd) {
    pollfd fds[2] = {{TerminalSignals::wake_fd(), POLLIN, 0}, {fd, POLLIN, 0}};
    nfds_t count = fd >= 0 ? 2 : 1;
    if (poll(fds, count, -1) < 0) return 0;  // interrupted: a signal, seen by the caller
    if (fds[0].revents != 0) TerminalSignals::drain();
    return fd >= 0 ? fds[1].revents : 0;
}

}  // namespace

void TerminalKeyboard::bind_keys() {
    bound_ = true;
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

void TerminalKeyboard::take(int status, wint_t value) {
    if (status == KEY_CODE_YES) {
        int code = static_cast<int>(value);
        if (code > KEY_MAX || key_for_curses_code(code)) waiting_.push_back(key_for_code(code));
        return;
    }
    if (value == ESC) {
        take_after_escape();
        return;
    }
    waiting_.push_back(key_for_typed_character(static_cast<char32_t>(value)));
}

// An Esc that curses could not match with a key sequence: alone it is the
// Esc key; with a character right behind it (sent in the same burst) it is
// Alt with that character; with the rest of an unknown sequence behind it,
// a key the editor has no use for, and the rest is swallowed rather than
// typed into the line.
void TerminalKeyboard::take_after_escape() {
    wint_t next = 0;
    int status = wget_wch(stdscr, &next);
    if (status == ERR) {
        waiting_.push_back(Key::of(KeyCode::escape));
    } else if (status == KEY_CODE_YES) {
        Key key = key_for_code(static_cast<int>(next));
        bool function = key.code == KeyCode::function || key.code == KeyCode::modified_function;
        waiting_.push_back(function ? Key::of(KeyCode::modified_function, key.byte) : Key::of(KeyCode::unsupported));
    } else if (next == U'[' || next == U'O') {
        for (;;) {
            wint_t byte = 0;
            if (wget_wch(stdscr, &byte) != OK) break;
            if (byte >= 0x40 && byte <= 0x7E) break;   // the final byte
            if (byte < 0x20 || byte > 0x3F) break;     // no sequence after all
        }
        waiting_.push_back(Key::of(KeyCode::unsupported));
    } else if (next == ESC) {
        waiting_.push_back(Key::of(KeyCode::escape));
        take_after_escape();
    } else {
        waiting_.push_back(key_for_alt_character(static_cast<char32_t>(next)));
    }
}

bool TerminalKeyboard::take_available_keys() {
    nodelay(stdscr, TRUE);
    for (;;) {
        wint_t value = 0;
        int status = wget_wch(stdscr, &value);
        if (status == ERR) break;
        take(status, value);
    }
    return !input_closed_;
}

Key TerminalKeyboard::next_key() {
    if (!ended_ && !screen_.start()) ended_ = true;
    if (!ended_ && !bound_) bind_keys();
    for (;;) {
        if (ended_ || TerminalSignals::stop_requested()) {
            ended_ = true;
            return Key::of(KeyCode::end_of_input);
        }
        screen_.handle_resize();
        take_available_keys();
        if (!screen_.wrong_size() && !waiting_.empty()) {
            Key key = waiting_.front();
            waiting_.pop_front();
            return key;
        }
        if (input_closed_) {
            ended_ = true;
            continue;
        }
        short events = wait_for(screen_.wrong_size() ? -1 : screen_.input_fd());
        // Hung up: what is left is taken, then no key will come again.
        if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) input_closed_ = true;
    }
}

void TerminalKeyboard::discard_typed_ahead() {
    if (ended_ || !screen_.started()) return;
    take_available_keys();
    waiting_.clear();
    flushinp();
}

Key PipedKeyboard::next_key() {
    if (!ended_ && !screen_.start()) ended_ = true;
    for (;;) {
        if (ended_ || TerminalSignals::stop_requested()) {
            ended_ = true;
            return Key::of(KeyCode::end_of_input);
        }
        screen_.handle_resize();
        if (at_end_ && waiting_.empty()) {
            // End of input ends the program at once.
            ended_ = true;
            continue;
        }
        if (!screen_.wrong_size() && !waiting_.empty()) {
            Key key = waiting_.front();
            waiting_.pop_front();
            return key;
        }
        if (at_end_ || screen_.wrong_size()) {
            wait_for(-1);
            continue;
        }
        short events = wait_for(STDIN_FILENO);
        if (events == 0) continue;
        unsigned char bytes[4096];
        ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count <= 0) {
            std::vector<Key> keys;
            decoder_.finish(keys);
            waiting_.insert(waiting_.end(), keys.begin(), keys.end());
            at_end_ = true;
            continue;
        }
        std::vector<Key> keys;
        for (ssize_t i = 0; i < count; ++i) decoder_.feed(bytes[i], keys);
        waiting_.insert(waiting_.end(), keys.begin(), keys.end());
    }
}

}  // namespace matka
