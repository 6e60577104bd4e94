#include "console/waiting.h"

#include <algorithm>
#include <utility>

#include "console/changes.h"
#include "console/idle_limit.h"

namespace matka {

void start_idle_limit(IdleLimit& idle, Clock& clock, long long limit_ms) {
    idle.limit_ms = limit_ms;
    idle.clock = limit_ms > 0 ? &clock : nullptr;
    idle.last_key_ms = clock.now_ms();
}

namespace {

enum class Wanted { events, key, no_key };

// The tone output's run, and the wait cut to when it must run again: the
// wait may then end with nothing posted, which every caller takes as a wait
// to make again.
int run_tone_output(Console& console, int timeout_ms) {
    if (console.tone_output == nullptr) return timeout_ms;
    int due_ms = console.tone_output->run_due();
    if (due_ms < 0) return timeout_ms;
    return timeout_ms < 0 ? due_ms : std::min(timeout_ms, due_ms);
}

// The front end's wait, and then what it posted for the screen.
void ask_front_end(Console& console, int timeout_ms, Wanted wanted) {
    timeout_ms = run_tone_output(console, timeout_ms);
    switch (wanted) {
        case Wanted::events: console.keyboard.wait_for_events(console.keys, timeout_ms); break;
        case Wanted::key: console.keyboard.wait_for_key(console.keys, timeout_ms); break;
        case Wanted::no_key: console.keyboard.wait_holding_keys(console.keys, timeout_ms); break;
    }
    if (take_redraw(console.keys)) redraw_screen(console);
}

// The idle limit's part of a wait: the wait ends when the limit does, and a
// wait that passes the limit without a key ends input as a stop.
void wait_within_idle_limit(Console& console, int timeout_ms, Wanted wanted) {
    IdleLimit& idle = console.idle;
    KeyQueue& keys = console.keys;
    auto look_for_keys = [&] {
        if (keys.keys_posted == idle.keys_seen) return false;
        idle.keys_seen = keys.keys_posted;
        idle.last_key_ms = idle.clock->now_ms();
        return true;
    };
    look_for_keys();
    long long left = idle.last_key_ms + idle.limit_ms - idle.clock->now_ms();
    if (left > 0) {
        int wait = static_cast<int>(std::min<long long>(left, 24LL * 60 * 60 * 1000));
        ask_front_end(console, timeout_ms < 0 ? wait : std::min(timeout_ms, wait), wanted);
        if (look_for_keys() || keys.stopped) return;
        left = idle.last_key_ms + idle.limit_ms - idle.clock->now_ms();
    }
    if (left <= 0) post_idle_expiry(keys);
}

void wait(Console& console, int timeout_ms, Wanted wanted) {
    // Once the program has ended the front end has given its screen and
    // keys back: nobody is asked again, and nothing more comes.
    if (console.finished) {
        post_stop(console.keys);
        return;
    }
    if (console.before_first_wait) std::exchange(console.before_first_wait, nullptr)();
    if (console.idle.clock == nullptr || console.keys.stopped)
        ask_front_end(console, timeout_ms, wanted);
    else
        wait_within_idle_limit(console, timeout_ms, wanted);
}

}  // namespace

void wait_for_front_end(Console& console, int timeout_ms) { wait(console, timeout_ms, Wanted::events); }

void wait_while_display_holds(Console& console) {
    while (console.display.holds_game() && !console.keys.stopped && !console.finished)
        wait(console, -1, Wanted::no_key);
}

Key next_key(Console& console) {
    for (;;) {
        if (std::optional<Key> key = take_key(console.keys)) return *key;
        wait(console, -1, Wanted::key);
    }
}

void discard_typed_ahead(Console& console) {
    wait_for_front_end(console, 0);
    discard_typed_ahead(console.keys);
}

}  // namespace matka
