// How long a player may leave the keyboard alone (--idle-timeout): once no
// key has come for that long, the game ends. Every wait of the terminal
// front end is shortened to end when the limit does, so a player who walks
// away does not hold a process for ever.
#pragma once

#include <algorithm>
#include <chrono>

namespace matka {

struct IdleLimit {
    using Clock = std::chrono::steady_clock;

    std::chrono::milliseconds limit{0};  // zero: no limit
    Clock::time_point last_key = Clock::now();

    void key_arrived() { last_key = Clock::now(); }

    bool expired() const { return limit.count() > 0 && Clock::now() - last_key >= limit; }

    // A wait of `timeout_ms` (-1: no end) cut short to end when the limit
    // runs out.
    int wait_ms(int timeout_ms) const {
        if (limit.count() <= 0) return timeout_ms;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(last_key + limit - Clock::now()).count();
        int until_limit = static_cast<int>(std::clamp<long long>(left, 0, 24LL * 60 * 60 * 1000));
        return timeout_ms < 0 ? until_limit : std::min(timeout_ms, until_limit);
    }
};

}  // namespace matka
