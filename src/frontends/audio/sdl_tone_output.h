// The tone output through SDL2's audio: the music player's ticks counted in
// the device's samples, and a square wave at the frequency it asks for.
#pragma once

#include <SDL.h>

#include "console/platform.h"
#include "frontends/audio/square_wave.h"

namespace matka {

class SdlToneOutput : public ToneOutput {
public:
    SdlToneOutput() = default;
    ~SdlToneOutput() override { stop(); }
    SdlToneOutput(const SdlToneOutput&) = delete;
    SdlToneOutput& operator=(const SdlToneOutput&) = delete;

    // Opens the default device; false without one. Prints nothing.
    bool start(Music& music) override;
    // Closes the device; returns once its callback has stopped.
    void stop() override;

    // Samples a second of the open device; 0 before it opened.
    int sample_rate() const { return clock_.sample_rate; }

private:
    bool open_device();
    static void fill(void* self, Uint8* stream, int bytes);

    Music* music_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    SampleClock clock_;
    SquareWave wave_;
};

}  // namespace matka
