// The keyboard half of the terminal front end. Keys come from the terminal
// through ncursesw (its terminfo decodes the escape sequences), or, when
// standard input is a pipe or a file, from its bytes. Either way a signal to
// end is a stop, and a resize is posted for the console to have drawn. It
// knows nothing of the display: while the terminal is too small the display
// holds the game back and the console waits with the keys left in the
// terminal's input, in order.
#pragma once

#include <unordered_map>

#include "console/byte_keys.h"
#include "console/platform.h"
#include "frontends/terminal/key_decoding.h"

namespace matka {

// Keys typed on the terminal.
class TerminalKeyboard : public Keyboard {
public:
    void wait_for_events(KeyQueue& keys, int timeout_ms) override;
    void wait_holding_keys(KeyQueue& keys, int timeout_ms) override;

private:
    void bind_keys();
    // Posts every key that has arrived; true when there was one.
    bool take_available_keys(KeyQueue& keys);
    Key key_for_code(int code) const;

    bool bound_ = false;
    bool input_closed_ = false;
    std::unordered_map<int, Key> bound_codes_;
    TerminalKeyDecoder decoder_;
};

// Keys read from a standard input that is not a terminal. Its bytes are a
// script, not keys typed too early: none is ever discarded, and none is
// refused for want of room: the bytes are read only as the key queue has
// room for their keys, and the rest waits in the pipe.
class PipedKeyboard : public Keyboard {
public:
    void wait_for_events(KeyQueue& keys, int timeout_ms) override;
    void wait_holding_keys(KeyQueue& keys, int timeout_ms) override;

private:
    ByteKeyDecoder decoder_;
    unsigned char input_[4096];
    bool at_end_ = false;
};

}  // namespace matka
