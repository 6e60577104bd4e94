#include "frontends/audio/steady_clock_output.h"

#include <chrono>
#include <cstdint>

#include "console/music.h"
#include "console/start_thread.h"
#include "frontends/audio/signals_left_to_the_game.h"

namespace matka {

namespace {

// A tick is 2048 cycles of the 1193180 Hz timer clock.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<TICK_CLOCK_CYCLES, TIMER_CLOCK_HZ>>;

}  // namespace

// The ticks are counted from when the tune starts, so none drifts. The ticks
// on which nothing changes are played together with the next one that
// changes something, at its time: the game sees every entry taken, and the
// end, on the tick it falls on.
bool play_silently(Music& music, const std::atomic<bool>& running) {
    auto start = std::chrono::steady_clock::now();
    std::int64_t tick = 0;
    int due = 1;
    for (;;) {
        auto at = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Ticks(tick));
        if (tick > 0 && !sleep_while_playing(music, at, running)) return running.load();
        ClockTick played = music_ticks(music, due);
        if (!played.playing) return true;
        due = 1 + played.unchanged_ticks;
        tick += due;
    }
}

bool SteadyClockOutput::start(Music& music) {
    if (thread_.joinable()) return true;
    music_ = &music;
    running_ = true;
    if (SignalsLeftToTheGame held; start_thread(thread_, &SteadyClockOutput::run, this)) return true;
    running_ = false;
    return false;
}

// Asleep in wait_for_music while nothing plays.
void SteadyClockOutput::run() {
    while (wait_for_music(*music_, running_))
        if (!play_silently(*music_, running_)) return;
}

void SteadyClockOutput::stop() {
    if (!thread_.joinable()) return;
    running_ = false;
    wake_clocks(*music_);
    thread_.join();
}

}  // namespace matka
