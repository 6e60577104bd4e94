#include "console/key_queue.h"

namespace matka {

void post_key(KeyQueue& keys, Key key) {
    if (key.code == KeyCode::end_of_input) {
        post_end_of_input(keys);
        return;
    }
    if (keys.input_ended) return;  // nothing is typed after the end
    keys.waiting.push_back(key);
}

void post_end_of_input(KeyQueue& keys) { keys.input_ended = true; }

void post_stop(KeyQueue& keys) {
    keys.stopped = true;
    keys.input_ended = true;
    keys.waiting.clear();
}

std::optional<Key> take_key(KeyQueue& keys) {
    if (keys.stopped || (keys.input_ended && keys.waiting.empty())) {
        keys.waiting.clear();
        return Key::of(KeyCode::end_of_input);
    }
    if (keys.waiting.empty()) return std::nullopt;
    Key key = keys.waiting.front();
    keys.waiting.pop_front();
    return key;
}

bool break_waiting(const KeyQueue& keys) {
    for (Key key : keys.waiting)
        if (key == Key::typed(0x03) || key.code == KeyCode::ctrl_break) return true;
    return false;
}

void discard_typed_ahead(KeyQueue& keys) {
    if (!keys.scripted) keys.waiting.clear();
}

}  // namespace matka

namespace matka {

bool nobody_waits(const KeyQueue& keys) { return keys.stopped || (keys.input_ended && !keys.scripted); }

}  // namespace matka
