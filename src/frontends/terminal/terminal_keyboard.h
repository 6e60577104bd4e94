// The keyboard half of the terminal front end. Keys come from the terminal
// through ncursesw (its terminfo decodes the escape sequences), or, when
// standard input is a pipe or a file, from its bytes. Either way a signal to
// end turns into end of input, and while the terminal is too small for the
// grid the keys wait, in order, until it is large enough again.
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "console/platform.h"
#include "frontends/terminal/key_decoding.h"
#include "frontends/terminal/terminal_screen.h"

namespace matka {

// Keys typed on the terminal.
class TerminalKeyboard : public Keyboard {
public:
    explicit TerminalKeyboard(TerminalScreen& screen) : screen_(screen) {}
    Key next_key() override;
    void discard_typed_ahead() override;

private:
    void bind_keys();
    // Takes every key that has arrived; false when the input is gone.
    bool take_available_keys();
    void take(int status, wint_t value);
    void take_after_escape();
    Key key_for_code(int code) const;

    TerminalScreen& screen_;
    bool bound_ = false;
    bool ended_ = false;
    bool input_closed_ = false;
    std::unordered_map<int, Key> bound_codes_;
    std::deque<Key> waiting_;
};

// Keys read from a standard input that is not a terminal.
class PipedKeyboard : public Keyboard {
public:
    explicit PipedKeyboard(TerminalScreen& screen) : screen_(screen) {}
    Key next_key() override;
    // The bytes of a pipe are a script, not keys typed too early: none is
    // dropped.
    void discard_typed_ahead() override {}

private:
    TerminalScreen& screen_;
    PipedKeyDecoder decoder_;
    std::deque<Key> waiting_;
    bool at_end_ = false;
    bool ended_ = false;
};

}  // namespace matka
