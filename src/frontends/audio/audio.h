// Sound for the terminal and window front ends: the music player's ticks
// counted in audio samples, and a square wave at the frequency it asks for.
// With no audio device, or muted, the same player runs silently from a
// steady clock.
#pragma once

#include <memory>

#include "console/music.h"

namespace matka {

class Sound {
public:
    // Never fails: without a device the music plays silently. Opening the
    // device prints nothing.
    Sound(Music& music, bool mute);
    // Stops the clock and closes the device.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Samples a second of the open audio device; 0 when the music plays
    // silently from the steady clock.
    int sample_rate() const;

private:
    struct Output;
    std::unique_ptr<Output> output_;
};

}  // namespace matka
