// The sound of a run: the first tone output of a list that starts drives the
// music player (the sound device, or the silent steady clock); with none,
// the console's virtual clock stays. No output waits in its start (the
// sound device is looked for on a thread of the output's own, the one
// thread that starts the sound), so the outputs are left until told, once
// the first screen is up: music queued meanwhile waits and plays from its
// first tick once one runs. Where they must start at once (a web page, whose
// clock is its own), they do.
#pragma once

#include <span>
#include <vector>

#include "console/music.h"
#include "console/platform.h"

namespace matka {

class Sound {
public:
    enum class Start { at_once, when_told };
    Sound(Music& music, std::span<ToneOutput* const> outputs, Start start = Start::at_once);
    // Stops the output that runs; the music is back on the virtual clock.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The output that started (nullptr: none did, or none was tried yet).
    ToneOutput* started_output() const { return started_; }
    // Start::when_told: tries the outputs now, in order (the first call only).
    void start_outputs();

private:
    void try_outputs();

    Music& music_;
    std::vector<ToneOutput*> outputs_;
    ToneOutput* started_ = nullptr;
    bool tried_ = false;  // the outputs have been tried
};

}  // namespace matka
