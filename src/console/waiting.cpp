/*
 * Serves keys from the queue and blocks in the front end only once it is empty.
 */
#include "console/waiting.h"

#include <utility>

namespace matka {

void wait_for_front_end(Console& console, int timeout_ms) {
    // Emptied before it is called, so a wait inside the hook cannot run it again.
    if (console.before_first_wait) std::exchange(console.before_first_wait, nullptr)();
    console.keyboard.wait_for_events(console.keys, timeout_ms);
}

Key next_key(Console& console) {
    for (;;) {
        if (std::optional<Key> key = take_key(console.keys)) return *key;
        wait_for_front_end(console, -1);
    }
}

void discard_typed_ahead(Console& console) {
    wait_for_front_end(console, 0);
    discard_typed_ahead(console.keys);
}

}  // namespace matka
