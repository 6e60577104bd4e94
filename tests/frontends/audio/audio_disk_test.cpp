// The real output path: SDL's disk audio driver writes what the device would
// play into a file, and the file is measured like a recording.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <chrono>
#include <unistd.h>
#include <vector>

#include "console/music.h"
#include "console/sound.h"
#include "frontends/audio/sdl_tone_output.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

struct SampleRun {
    bool sounding;
    std::size_t start;
    std::size_t length;
};

// The recording split into runs of tone (a square wave is never 0) and silence.
std::vector<SampleRun> runs_of(const std::vector<std::int16_t>& samples) {
    std::vector<SampleRun> runs;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        bool sounding = samples[i] != 0;
        if (runs.empty() || runs.back().sounding != sounding)
            runs.push_back(SampleRun{sounding, i, 1});
        else
            ++runs.back().length;
    }
    return runs;
}

// Frequency of a run of square wave from its rising edges.
double edge_frequency(const std::vector<std::int16_t>& samples, const SampleRun& run, int rate) {
    std::vector<std::size_t> edges;
    for (std::size_t i = run.start + 1; i < run.start + run.length; ++i)
        if (samples[i - 1] < 0 && samples[i] > 0) edges.push_back(i);
    if (edges.size() < 2) return 0;
    return static_cast<double>(edges.size() - 1) * rate / static_cast<double>(edges.back() - edges.front());
}

std::vector<std::int16_t> read_samples(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        auto low = static_cast<std::uint8_t>(bytes[2 * i]);
        auto high = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(low | (high << 8));  // the device's little-endian S16
    }
    return samples;
}

TEST(DiskAudio, TheWelcomeTuneLastsItsTicksAndStartsOnMiddleC) {
    std::string path = ::testing::TempDir() + "matka_welcome_" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // render as fast as it goes

    Headless headless;
    Music& music = headless.console.music;
    // The welcome, and the restart tune queued behind it: the restart's first
    // note marks where the welcome ended.
    play_music(headless.console, "mbl8o2 cdefgeceg2");
    play_music(headless.console, "mbl8o2 gfedc4");
    int rate = 0;
    {
        SdlToneOutput speaker;
        ToneOutput* outputs[] = {&speaker};
        Sound sound(music, outputs);
        ASSERT_EQ(sound.started_output(), &speaker);
        rate = speaker.sample_rate();
        ASSERT_GT(rate, 0) << "the disk audio device did not open";
        wait_until_quiet(music);
    }
    std::vector<std::int16_t> samples = read_samples(path);
    std::remove(path.c_str());

    std::vector<SampleRun> tones;
    for (const SampleRun& run : runs_of(samples))
        if (run.sounding) tones.push_back(run);
    ASSERT_EQ(tones.size(), 9u + 5u);

    double samples_per_tick = static_cast<double>(rate) * TICK_CLOCK_CYCLES / TIMER_CLOCK_HZ;
    double welcome_ticks = static_cast<double>(tones[9].start - tones[0].start) / samples_per_tick;
    double first_note_ticks = static_cast<double>(tones[0].length) / samples_per_tick;
    double first_note_hz = edge_frequency(samples, tones[0], rate);
    std::printf("welcome tune: %.2f ticks (%.4f s); first note %.2f ticks at %.3f Hz (sample rate %d)\n",
                welcome_ticks, welcome_ticks * TICK_CLOCK_CYCLES / TIMER_CLOCK_HZ,
                first_note_ticks, first_note_hz, rate);
    RecordProperty("welcome_ticks", std::to_string(welcome_ticks));
    RecordProperty("first_note_hz", std::to_string(first_note_hz));

    EXPECT_NEAR(welcome_ticks, 1784, 1);
    EXPECT_NEAR(first_note_ticks, 130, 1);
    EXPECT_NEAR(first_note_hz, 262, 1);
    EXPECT_NEAR(edge_frequency(samples, tones[5], rate), 330, 1);  // the E after the G
    EXPECT_NEAR(edge_frequency(samples, tones[8], rate), 392, 1);  // the closing half-note G
    EXPECT_NEAR(static_cast<double>(tones[8].length) / samples_per_tick, 525, 1);
}

// Between tunes the device is closed; the next tune opens it again and
// plays on its ticks as the first did. The disk driver here renders in real
// time, so the silence before the closing is a short file.
TEST(DiskAudio, TheDeviceClosesInASilenceAndTheNextTuneOpensItWithItsTicks) {
    std::string path = ::testing::TempDir() + "matka_reopened_" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "10", 1);

    Headless headless;
    Music& music = headless.console.music;
    int rate = 0;
    {
        SdlToneOutput speaker(std::chrono::milliseconds(50));
        ToneOutput* outputs[] = {&speaker};
        Sound sound(music, outputs);
        ASSERT_EQ(sound.started_output(), &speaker);
        play_music(headless.console, "mbl16o2 c8ccececg4");
        wait_until_quiet(music);
        for (int wait = 0; wait < 1000 && speaker.device_open(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(speaker.device_open()) << "the device stayed open in the silence";
        EXPECT_EQ(speaker.times_opened(), 1);
        // The disk driver starts its file again when the device opens.
        play_music(headless.console, "mbl8o2 gfedc4");
        wait_until_quiet(music);
        EXPECT_EQ(speaker.times_opened(), 2);
        rate = speaker.sample_rate();
    }
    std::vector<std::int16_t> samples = read_samples(path);
    std::remove(path.c_str());

    std::vector<SampleRun> tones;
    for (const SampleRun& run : runs_of(samples))
        if (run.sounding) tones.push_back(run);
    ASSERT_EQ(tones.size(), 5u);
    ASSERT_GT(tones[0].start, 0u) << "the tune began on the device's first sample";
    double samples_per_tick = static_cast<double>(rate) * TICK_CLOCK_CYCLES / TIMER_CLOCK_HZ;
    const int hz[] = {392, 349, 330, 294, 262};
    for (std::size_t note = 0; note < tones.size(); ++note) {
        double length = static_cast<double>(tones[note].length) / samples_per_tick;
        EXPECT_NEAR(length, note == 4 ? 262 : 130, 1) << "note " << note + 1;
        EXPECT_NEAR(edge_frequency(samples, tones[note], rate), hz[note], 1) << "note " << note + 1;
        if (note > 0) {
            EXPECT_NEAR(static_cast<double>(tones[note].start - tones[note - 1].start) / samples_per_tick, 148, 1)
                << "note " << note + 1;
        }
    }
}

}  // namespace
}  // namespace matka
