// Sound: the first tone output that starts drives the music; none, and the
// virtual clock stays.
#include <gtest/gtest.h>

#include "console/music.h"
#include "console/sound.h"

namespace matka {
namespace {

// Counts every attempt to start, refused ones included, so a test can tell an output that failed
// from one that was never tried.
struct FakeOutput : ToneOutput {
    explicit FakeOutput(bool can) : can_start(can) {}
    bool start(Music&) override { return ++starts, can_start; }
    void stop() override { ++stops; }
    bool can_start;
    int starts = 0;
    int stops = 0;
};

TEST(Sound, TheFirstOutputThatStartsDrivesTheMusicAndIsStoppedAtTheEnd) {
    for (Sound::Start start : {Sound::Start::at_once}) {
        Music music;
        FakeOutput no_device(false), silent(true), unused(true);
        // Outputs are tried in array order: the first refuses, the second starts, and the third
        // must then be left alone.
        ToneOutput* outputs[] = {&no_device, &silent, &unused};
        {
            // The inner scope ends the Sound before the counts are read, as its destructor is what
            // stops the output and detaches the clock.
            Sound sound(music, outputs, start);
            EXPECT_EQ(sound.started_output(), &silent);
            EXPECT_TRUE(music.clock_attached);
        }
        EXPECT_EQ(no_device.starts, 1);
        EXPECT_EQ(silent.stops, 1);
        EXPECT_EQ(unused.starts, 0);
        EXPECT_FALSE(music.clock_attached);
    }
}

// With when_told the clock is attached on construction but no output is tried until start_outputs,
// and a second call must not start it again.
TEST(Sound, OutputsLeftUntilToldStartOnceWhenTold) {
    Music music;
    FakeOutput silent(true);
    ToneOutput* outputs[] = {&silent};
    {
        Sound sound(music, outputs, Sound::Start::when_told);
        EXPECT_TRUE(music.clock_attached);  // a tune queued meanwhile waits for the clock
        EXPECT_EQ(silent.starts, 0);
        sound.start_outputs();
        sound.start_outputs();
        EXPECT_EQ(sound.started_output(), &silent);
    }
    EXPECT_EQ(silent.starts, 1);
    EXPECT_EQ(silent.stops, 1);
}

// If every output refuses, the clock must not stay attached, since nothing would drive it.
TEST(Sound, WithNoOutputThatStartsTheVirtualClockStays) {
    Music music;
    FakeOutput no_device(false);
    ToneOutput* outputs[] = {&no_device};
    Sound sound(music, outputs, Sound::Start::at_once);
    EXPECT_EQ(sound.started_output(), nullptr);
    EXPECT_FALSE(music.clock_attached);
}

}  // namespace
}  // namespace matka
