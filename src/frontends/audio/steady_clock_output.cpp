#include "frontends/audio/steady_clock_output.h"

#include <chrono>
#include <cstdint>

#include "console/music.h"

namespace matka {

namespace {

// A tick is 2048 cycles of the 1193180 Hz timer clock.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<TICK_CLOCK_CYCLES, TIMER_CLOCK_HZ>>;

}  // namespace

bool SteadyClockOutput::start(Music& music) {
    if (thread_.joinable()) return true;
    music_ = &music;
    running_ = true;
    thread_ = std::thread(&SteadyClockOutput::run, this);
    return true;
}

// The ticks counted from when a tune starts, so none drifts; asleep in
// wait_for_music while nothing plays.
void SteadyClockOutput::run() {
    while (wait_for_music(*music_, running_)) {
        auto start = std::chrono::steady_clock::now();
        for (std::int64_t tick = 0; running_.load(); ++tick) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::nanoseconds>(Ticks(tick)));
            if (!music_tick(*music_).playing) break;
        }
    }
}

void SteadyClockOutput::stop() {
    if (!thread_.joinable()) return;
    running_ = false;
    wake_clocks(*music_);
    thread_.join();
}

}  // namespace matka
