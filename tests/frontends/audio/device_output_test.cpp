// The program's side of the sound device, with stand-in devices: a slow
// search, none found, one found.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "console/music.h"
#include "console/screen.h"
#include "console/sound.h"
#include "frontends/audio/device_output.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

constexpr const char* RESTART = "mbl8o2 gfedc4";

// What the test sees of a stand-in device, which may outlive the output.
struct DeviceLog {
    std::promise<void> release_open;  // open() blocks until this is set, when `slow`
    std::shared_future<void> open_released{release_open.get_future().share()};
    bool slow = false;
    bool found = true;
    std::atomic<bool> opening{false};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::promise<void> closed;  // set when the device is destroyed
};

struct StandInDevice : SoundDevice {
    explicit StandInDevice(std::shared_ptr<DeviceLog> l) : log(std::move(l)) {}
    ~StandInDevice() override { log->closed.set_value(); }
    bool open() override {
        log->opening = true;
        if (log->slow) log->open_released.wait();
        return log->found;
    }
    bool start(Music&) override { return ++log->starts, true; }
    void stop() override { ++log->stops; }
    std::shared_ptr<DeviceLog> log;
};

MakeSoundDevice stand_in(const std::shared_ptr<DeviceLog>& log) {
    return [log] { return std::make_unique<StandInDevice>(log); };
}

TEST(DeviceOutput, TheEndDoesNotWaitForADeviceStillBeingLookedFor) {
    auto log = std::make_shared<DeviceLog>();
    log->slow = true;
    std::future<void> closed = log->closed.get_future();
    {
        Headless headless;
        DeviceOutput device(stand_in(log));
        ToneOutput* outputs[] = {&device};
        Sound sound(headless.console.music, outputs);
        play_music(headless.console, RESTART);
        while (!log->opening.load()) std::this_thread::yield();
        end_program(headless.console);
        // Leaving this block ends the sound while open() is still stuck:
        // were the end to wait for it, the test would hang here.
    }
    EXPECT_EQ(log->starts.load(), 0) << "the music was given to a device found after the end";
    log->release_open.set_value();
    closed.wait();  // the search closes what it found, by itself
    EXPECT_EQ(log->starts.load(), 0);
}

TEST(DeviceOutput, WithoutADeviceTheMusicPlaysSilentlyInItsTime) {
    for (bool none_made : {false, true}) {
        auto log = std::make_shared<DeviceLog>();
        log->found = false;
        Headless headless;
        Music& music = headless.console.music;
        MakeSoundDevice make = none_made ? MakeSoundDevice([] { return std::unique_ptr<SoundDevice>(); })
                                         : stand_in(log);
        DeviceOutput device(make);
        ToneOutput* outputs[] = {&device};
        Sound sound(music, outputs);
        EXPECT_EQ(sound.started_output(), &device);
        play_music(headless.console, RESTART);
        wait_until_quiet(music);
        EXPECT_EQ(music_status(music).ticks_played, 891u);
        EXPECT_EQ(log->starts.load(), 0);
    }
}

TEST(DeviceOutput, AFoundDeviceGetsTheMusicAndIsStoppedAtTheEnd) {
    auto log = std::make_shared<DeviceLog>();
    {
        Headless headless;
        DeviceOutput device(stand_in(log));
        ToneOutput* outputs[] = {&device};
        Sound sound(headless.console.music, outputs);
        EXPECT_EQ(sound.started_output(), &device);
        // The device is in place once the music has been given to it.
        while (log->starts.load() == 0) std::this_thread::yield();
    }
    EXPECT_EQ(log->starts.load(), 1);
    EXPECT_EQ(log->stops.load(), 1);
}

}  // namespace
}  // namespace matka
