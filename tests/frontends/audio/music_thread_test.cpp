// The music queue shared between the game's thread and a clock thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "console/music.h"
#include "console/screen.h"
#include "console/sound.h"
#include "frontends/audio/sdl_tone_output.h"
#include "frontends/audio/steady_clock_output.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

constexpr const char* WELCOME = "mbl8o2 cdefgeceg2";
constexpr const char* RESTART = "mbl8o2 gfedc4";

// The entries a tune queues, read on a console of its own.
std::vector<MusicEntry> entries_of(const char* music_string) {
    Headless headless;
    headless.console.music.test_hooks.keep_history = true;
    play_music(headless.console, music_string);
    wait_until_quiet(headless.console.music);
    return headless.console.music.test_hooks.history;
}

TEST(MusicThreads, EntriesAppendedWhileAClockDrainsAreAllPlayedInOrder) {
    Headless headless;
    Music& music = headless.console.music;
    music.test_hooks.keep_history = true;
    attach_clock(music);
    std::atomic<bool> done{false};
    std::thread clock([&] {
        while (!done.load() || music_status(music).playing) music_tick(music);
    });
    std::vector<MusicEntry> expected;
    for (int round = 0; round < 20; ++round) {
        for (const char* tune : {WELCOME, RESTART, "mbl16o2 c8ccececg4"}) {
            play_music(headless.console, tune);
            std::vector<MusicEntry> entries = entries_of(tune);
            expected.insert(expected.end(), entries.begin(), entries.end());
        }
    }
    wait_until_quiet(music);
    done = true;
    clock.join();
    detach_clock(music);
    EXPECT_EQ(music.test_hooks.history, expected);
}

TEST(MusicThreads, TheCallWaitsForRoomUntilTheClockHasTakenEnoughOut) {
    Headless headless;
    Music& music = headless.console.music;
    attach_clock(music);
    play_music(headless.console, WELCOME);
    play_music(headless.console, WELCOME);  // 36 waiting: both fit
    std::atomic<bool> returned{false};
    std::thread game([&] {
        play_music(headless.console, WELCOME);  // 2 fit, 16 must wait
        returned = true;
    });
    // Tick by tick from this thread: the call may return only once the
    // sixteenth entry has been taken out.
    for (int tick = 0; tick < 100000 && !returned.load(); ++tick) {
        bool has_returned = returned.load();
        std::uint64_t taken = music_status(music).entries_taken;
        if (taken < 16) {
            EXPECT_FALSE(has_returned);
        }
        music_tick(music);
    }
    game.join();
    EXPECT_TRUE(returned.load());
    EXPECT_GE(music_status(music).entries_taken, 16u);
    // Nothing was dropped: the three tunes play out in full.
    while (music_status(music).playing) music_tick(music);
    EXPECT_EQ(music_status(music).ticks_played, 3u * 1784u);
    detach_clock(music);
}

TEST(MusicThreads, TheBeepWaitsForTheTuneOnTheClock) {
    Headless headless;
    Music& music = headless.console.music;
    music.test_hooks.keep_history = true;
    attach_clock(music);
    play_music(headless.console, RESTART);
    std::atomic<bool> stop{false};
    std::thread clock([&] {
        while (!stop.load()) music_tick(music);
    });
    beep(headless.console);
    // The tune had played out when the beep was queued.
    EXPECT_GE(music_status(music).ticks_played, 891u);
    wait_until_quiet(music);
    stop = true;
    clock.join();
    detach_clock(music);
    ASSERT_EQ(music.test_hooks.history.size(), 11u);
    EXPECT_EQ(music.test_hooks.history.back(), (MusicEntry{BEEP_FREQUENCY, BEEP_TICKS}));
}

TEST(MusicThreads, MutedSoundPlaysTheTuneFromTheSteadyClock) {
    Headless headless;
    Music& music = headless.console.music;
    music.test_hooks.keep_history = true;
    SteadyClockOutput silent;
    ToneOutput* outputs[] = {&silent};
    Sound sound(music, outputs);
    EXPECT_EQ(sound.started_output(), &silent);
    play_music(headless.console, RESTART);
    wait_until_quiet(music);
    MusicStatus status = music_status(music);
    EXPECT_EQ(status.ticks_played, 891u);
    EXPECT_EQ(status.entries_taken, 10u);
    // Nothing is heard, so the clock wakes only when the player changes: at
    // each entry taken and at the end, not on every one of the 891 ticks.
    {
        std::lock_guard<std::mutex> lock(music.mutex);
        EXPECT_EQ(music.test_hooks.clock_calls, 11u);
    }
    // And again after the clock has gone back to sleep.
    beep(headless.console);
    wait_until_quiet(music);
    EXPECT_EQ(music_status(music).ticks_played, 891u + BEEP_TICKS);
}

TEST(MusicThreads, WithoutAnAudioDeviceTheTunePlaysSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Headless headless;
    Music& music = headless.console.music;
    SdlToneOutput speaker;
    SteadyClockOutput silent;
    ToneOutput* outputs[] = {&speaker, &silent};
    Sound sound(music, outputs);
    EXPECT_EQ(sound.started_output(), &silent);
    EXPECT_EQ(speaker.sample_rate(), 0);
    play_music(headless.console, RESTART);
    wait_until_quiet(music);
    EXPECT_EQ(music_status(music).ticks_played, 891u);
}

TEST(MusicThreads, EndingTheProgramMidTuneStopsTheSteadyClockCleanly) {
    Headless headless;
    Music& music = headless.console.music;
    {
        SteadyClockOutput silent;
        ToneOutput* outputs[] = {&silent};
        Sound sound(music, outputs);
        play_music(headless.console, WELCOME);
        end_program(headless.console);
        EXPECT_FALSE(music_playing(headless.console));
    }
    EXPECT_FALSE(music_playing(headless.console));
}

}  // namespace
}  // namespace matka
