/*
 * Counts ticks and makes the wave in whole numbers, one audio sample per call. Silence clears only
 * period; last_period and phase stay for the next tone.
 */
#include "frontends/audio/square_wave.h"

namespace matka {

int ticks_before_sample(SampleClock& clock) {
    int ticks = 0;
    while (clock.until_tick <= 0) {
        // At 44100 samples a second a tick adds 44100 * 2048 = 90316800 units and a sample takes
        // 1193180, so ticks fall 75 or 76 samples apart.
        clock.until_tick += std::int64_t{clock.sample_rate} * TICK_CLOCK_CYCLES;
        ++ticks;
    }
    clock.until_tick -= TIMER_CLOCK_HZ;
    return ticks;
}

void set_frequency(SquareWave& wave, int frequency) {
    if (frequency <= 0) {
        wave.period = 0;
        return;
    }
    std::int64_t period = std::int64_t{TIMER_CLOCK_HZ / frequency} * wave.sample_rate;
    if (period == 0) return;
    // Scaling keeps the fraction of the period: a phase of 300 in 1200 becomes 150 in 600.
    if (wave.last_period != 0 && period != wave.last_period) 
        wave.phase = static_cast<std::int64_t>(static_cast<double>(wave.phase) * static_cast<double>(period) /
                                               static_cast<double>(wave.last_period));
    wave.period = period;
    wave.last_period = period;
}

std::int16_t next_sample(SquareWave& wave) {
    if (wave.period == 0) return 0;
    std::int16_t sample = wave.phase < wave.period / 2 ? SQUARE_WAVE_AMPLITUDE
                                                       : static_cast<std::int16_t>(-SQUARE_WAVE_AMPLITUDE);
    wave.phase = (wave.phase + TIMER_CLOCK_HZ) % wave.period;
    return sample;
}

}  // namespace matka
