// Standard input as keys, a line at a time. Each byte is decoded once, as
// it arrives, by the console's rule for byte streams (console/byte_keys.h);
// a line is its keys up to and including its Enter. The reader holds no
// more keys than the key queue has room for: once full it takes in nothing
// until its keys have been handed over, so a line without end (`matka <
// /dev/zero`) costs no more memory than a short one, and the line editor
// still sees every key and refuses what it cannot hold.
#pragma once

#include <cstddef>
#include <deque>
#include <string_view>

#include "console/byte_keys.h"
#include "console/key_queue.h"
#include "console/keys.h"

namespace matka {

class LineReader {
public:
    // The most keys it holds: as many as an empty key queue takes.
    static constexpr std::size_t CAPACITY = KEY_QUEUE_CAPACITY - 1;

    // How many bytes take_in accepts now (a byte gives at most two keys).
    std::size_t room() const { return (CAPACITY - keys_.size()) / 2; }
    // Decodes as many of `bytes` as there is room for; how many that was.
    std::size_t take_in(std::string_view bytes);
    // The end of input: a character cut short is one refused key.
    void finish();

    // A whole line waits.
    bool has_line() const { return enters_ > 0; }
    // It can take in no more.
    bool full() const { return room() == 0; }
    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }  // keys held

    // Calls `take(Key)` for each key of the next line, its Enter last; when
    // no whole line waits, for every key held (the start of a line too long
    // to hold, or the last line, without a line end, at the end of input).
    template <typename Take>
    void take_line(Take&& take) {
        while (!keys_.empty()) {
            Key key = keys_.front();
            keys_.pop_front();
            take(key);
            if (key.code == KeyCode::enter) {
                --enters_;
                return;
            }
        }
    }

private:
    void hold(Key key);

    ByteKeyDecoder decoder_;
    std::deque<Key> keys_;
    std::size_t enters_ = 0;  // whole lines among the keys held
};

}  // namespace matka
