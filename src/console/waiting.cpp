#include "console/waiting.h"

namespace matka {

Key next_key(Console& console) {
    for (;;) {
        if (std::optional<Key> key = take_key(console.keys)) return *key;
        console.keyboard.wait_for_events(console.keys, -1);
    }
}

void discard_typed_ahead(Console& console) {
    console.keyboard.wait_for_events(console.keys, 0);
    discard_typed_ahead(console.keys);
}

}  // namespace matka
