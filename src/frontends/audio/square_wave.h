// The sound of the tone output in audio samples: the tick clock counted in
// samples, and the square wave of a timer-driven speaker.
#pragma once

#include <cstdint>

#include "console/music_player.h"

namespace matka {

// Counts ticks in samples with an exact integer remainder, so the ticks
// never drift from the audio however long it runs.
struct SampleClock {
    SampleClock() = default;
    explicit SampleClock(int rate) : sample_rate(rate) {}
    int sample_rate = 0;
    // Time until the next tick, in units of 1/(sample_rate * TIMER_CLOCK_HZ) s.
    std::int64_t until_tick = 0;
};

// The ticks that fall due at the start of the next sample (0 or 1 at any
// ordinary rate); moves the clock on by that sample.
int ticks_before_sample(SampleClock& clock);

constexpr std::int16_t SQUARE_WAVE_AMPLITUDE = 4000;  // well below full scale

// A tone of f Hz has a period of 1193180/f timer cycles, rounded down, as the
// speaker's timer is loaded with a whole count. The wave keeps its place in
// the period when the frequency changes or a silence comes between, so notes
// join without a click.
struct SquareWave {
    SquareWave() = default;
    explicit SquareWave(int rate) : sample_rate(rate) {}
    std::int64_t sample_rate = 0;
    // In units of 1/sample_rate timer cycles, so one sample is TIMER_CLOCK_HZ units.
    std::int64_t period = 0;       // 0 while silent
    std::int64_t last_period = 0;  // the tone before the silence
    std::int64_t phase = 0;
};

void set_frequency(SquareWave& wave, int frequency);  // 0 is silence
std::int16_t next_sample(SquareWave& wave);

}  // namespace matka
