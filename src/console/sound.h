// The sound of a run: the first tone output of a list that starts drives the
// music player (an audio device, then the silent steady clock, say); with
// none, the console's virtual clock stays. The outputs are tried on a thread
// of their own, so the first screen never waits for an audio device to open:
// music queued meanwhile waits and plays from its first tick once one runs.
#pragma once

#include <span>
#include <thread>
#include <vector>

#include "console/music.h"
#include "console/platform.h"

namespace matka {

class Sound {
public:
    Sound(Music& music, std::span<ToneOutput* const> outputs);
    // Stops the output that runs; the music is back on the virtual clock.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The output that started (nullptr: none did), once the trying is over.
    ToneOutput* started_output();

private:
    Music& music_;
    std::vector<ToneOutput*> outputs_;
    ToneOutput* started_ = nullptr;
    std::thread starter_;
};

}  // namespace matka
