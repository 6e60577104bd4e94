// The sample clock and the square wave, without a device.
#include <gtest/gtest.h>

#include <cstdint>

#include "frontends/audio/square_wave.h"

namespace matka {
namespace {

TEST(SampleClock, TicksKeepExactPaceWithTheSamplesAtAnyRate) {
    for (int rate : {8000, 22050, 44100, 48000, 96000, 192000}) {
        SampleClock clock(rate);
        std::int64_t ticks = 0;
        const std::int64_t samples = std::int64_t{rate} * 600;  // ten minutes of audio
        for (std::int64_t i = 0; i < samples; ++i) ticks += ticks_before_sample(clock);
        // Tick k falls on the first sample at or after k * 2048/1193180 s.
        std::int64_t expected = (samples * TIMER_CLOCK_HZ + std::int64_t{rate} * TICK_CLOCK_CYCLES - 1) /
                                (std::int64_t{rate} * TICK_CLOCK_CYCLES);
        EXPECT_EQ(ticks, expected) << rate;
    }
}

// Rising edges of the wave over `samples` samples.
int rising_edges(SquareWave& wave, int samples) {
    int edges = 0;
    std::int16_t previous = next_sample(wave);
    for (int i = 1; i < samples; ++i) {
        std::int16_t sample = next_sample(wave);
        if (previous < 0 && sample > 0) ++edges;
        previous = sample;
    }
    return edges;
}

TEST(SquareWave, SoundsTheTimersWholePeriod) {
    // 440 Hz loads the timer with 2711 cycles: 440.125 Hz. Over 100 s of
    // samples the edges count that frequency, not 440.
    SquareWave wave(48000);
    set_frequency(wave, 440);
    EXPECT_EQ(rising_edges(wave, 48000 * 100), 44012);
}

TEST(SquareWave, SilenceIsZeroAndTheToneResumesWhereItWas) {
    SquareWave wave(48000);
    set_frequency(wave, 262);
    for (int i = 0; i < 30; ++i) (void)next_sample(wave);
    std::int64_t phase = wave.phase;
    set_frequency(wave, 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(next_sample(wave), 0);
    set_frequency(wave, 262);
    EXPECT_EQ(wave.phase, phase);
    EXPECT_EQ(std::abs(next_sample(wave)), SQUARE_WAVE_AMPLITUDE);
}

}  // namespace
}  // namespace matka
