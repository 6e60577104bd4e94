// The tone output through SDL2's audio: the music player's ticks counted in
// the device's samples, and a square wave at the frequency it asks for.
//
// The device is open only while there is music: a keeper thread opens it
// when a tune starts and closes it (SDL's audio with it) after a short
// silence, because an open device wakes the program hundreds of times a
// second even when it plays nothing. Each time the device opens it first
// plays a lead-in of silence, and the tune's first tick falls after it: a
// sound server may swallow the first samples of a new stream, and those
// must not be the tune's.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "console/platform.h"
#include "frontends/audio/device_output.h"
#include "frontends/audio/square_wave.h"

namespace matka {

// How long the music stays quiet before the device is closed.
inline constexpr std::chrono::milliseconds DEVICE_CLOSE_AFTER{1500};

class SdlToneOutput : public SoundDevice {
public:
    explicit SdlToneOutput(std::chrono::milliseconds close_after = DEVICE_CLOSE_AFTER) : close_after_(close_after) {}
    ~SdlToneOutput() override { stop(); }
    SdlToneOutput(const SdlToneOutput&) = delete;
    SdlToneOutput& operator=(const SdlToneOutput&) = delete;

    // Opens the default device; false without one. Prints nothing. Until
    // start() the open device plays silence.
    bool open() override;
    // Opens the device unless open() did, and plays the music on it.
    bool start(Music& music) override;
    // Closes the device; returns once its callback has stopped.
    void stop() override;

    // Samples a second of the device as it last opened; 0 before it opened.
    int sample_rate() const { return sample_rate_.load(); }
    // How many times the device has been opened, and whether it is open now.
    int times_opened() const { return times_opened_.load(); }
    bool device_open() const { return device_open_.load(); }

private:
    bool open_device();
    void close_device();
    void keep_device();
    static void fill(void* self, Uint8* stream, int bytes);

    std::chrono::milliseconds close_after_;
    std::atomic<Music*> music_{nullptr};  // read by the callback
    SDL_AudioDeviceID device_ = 0;  // 0 while closed
    // The callback's own, set while the device is paused.
    SampleClock clock_;
    SquareWave wave_;
    int lead_in_left_ = 0;

    std::thread keeper_;
    std::atomic<bool> running_{false};
    std::atomic<int> sample_rate_{0};
    std::atomic<int> times_opened_{0};
    std::atomic<bool> device_open_{false};
};

}  // namespace matka
