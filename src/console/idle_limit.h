// The idle limit (--idle-timeout): once no key has come for that long, the
// game ends, in its own words, with exit code 0, so that a player who walked
// away does not hold a place for ever. One rule for every front end: every
// key the front end posts counts (a lone Esc, a key the editor refuses, one
// past the queue's bound); a resize, a redraw or a tune does not. Every wait
// of the console is cut short to end when the limit does.
#pragma once

#include <string_view>

#include "console/platform.h"

namespace matka {

struct IdleLimit {
    long long limit_ms = 0;  // zero: no limit
    Clock* clock = nullptr;  // the front end's real time; none: no limit
    long long last_key_ms = 0;
    std::size_t keys_seen = 0;  // the key queue's keys_posted when last looked at
};

// The game's last words to a player who left it alone too long (code page
// 437: "ä" is 0x84).
inline constexpr std::string_view IDLE_FAREWELL = "Taisit nukahtaa! Peli loppui, kun et painanut mit\x84\x84n. hei hei sitten.";

// The limit counts from now.
void start_idle_limit(IdleLimit& idle, Clock& clock, long long limit_ms);

}  // namespace matka
