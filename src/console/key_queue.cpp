#include "console/key_queue.h"

namespace matka {

void post_key(KeyQueue& keys, Key key) {
    if (key.code == KeyCode::end_of_input) {
        post_end_of_input(keys);
        return;
    }
    if (keys.input_ended) return;  // nothing is typed after the end
    ++keys.keys_posted;
    // The last place is kept for the refusal of everything past the bound
    // (or a break), so a full queue ends in one refused key.
    if (keys.waiting.size() + 1 < KEY_QUEUE_CAPACITY) {
        keys.waiting.push_back(key);
    } else if (keys.waiting.size() + 1 == KEY_QUEUE_CAPACITY) {
        keys.waiting.push_back(is_break_key(key) ? key : Key::of(KeyCode::unsupported));
    } else if (is_break_key(key) && !is_break_key(keys.waiting.back())) {
        keys.waiting.back() = key;  // a break outweighs the refusal it takes the place of
    }
}

std::size_t key_room(const KeyQueue& keys) {
    std::size_t usable = KEY_QUEUE_CAPACITY - 1;
    return keys.waiting.size() < usable ? usable - keys.waiting.size() : 0;
}

bool is_break_key(Key key) { return key == Key::typed(0x03) || key.code == KeyCode::ctrl_break; }

void post_end_of_input(KeyQueue& keys) { keys.input_ended = true; }

void post_stop(KeyQueue& keys) {
    keys.stopped = true;
    keys.input_ended = true;
    keys.waiting.clear();
}

void post_idle_expiry(KeyQueue& keys) {
    post_stop(keys);
    keys.idle_expired = true;
}

void mark_scripted(KeyQueue& keys) { keys.scripted = true; }

bool input_has_ended(const KeyQueue& keys) { return keys.input_ended; }

void post_resize(KeyQueue& keys) { keys.redraw_due = true; }

void post_redraw(KeyQueue& keys) { keys.redraw_due = true; }

bool take_redraw(KeyQueue& keys) {
    bool due = keys.redraw_due;
    keys.redraw_due = false;
    return due;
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

bool break_waiting(const KeyQueue& keys, std::size_t& from) {
    if (from > keys.waiting.size()) from = 0;  // taken or dropped meanwhile: look again
    for (; from < keys.waiting.size(); ++from) {
        if (is_break_key(keys.waiting[from])) return true;
    }
    // The last place of a full queue, already looked at, is where a break
    // typed behind a flood takes the refusal's place.
    return keys.waiting.size() == KEY_QUEUE_CAPACITY && is_break_key(keys.waiting.back());
}

void discard_typed_ahead(KeyQueue& keys) {
    if (!keys.scripted) keys.waiting.clear();
}

}  // namespace matka

namespace matka {

bool nobody_waits(const KeyQueue& keys) { return keys.stopped || (keys.input_ended && !keys.scripted); }

}  // namespace matka
