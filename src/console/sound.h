// The sound of a run: the first tone output of a list that starts drives the
// music player (an audio device, then the silent steady clock, say); with
// none, the console's virtual clock stays. Outputs that may be slow to start
// (an audio device) are tried on a thread of their own, so the first screen
// never waits for them: music queued meanwhile waits and plays from its
// first tick once one runs. Where there are no threads (a web page) the
// outputs start at once, in order; outputs that never wait in their start
// can be left until told, so that their threads start after the first
// screen.
#pragma once

#include <span>
#include <thread>
#include <vector>

#include "console/music.h"
#include "console/platform.h"

namespace matka {

class Sound {
public:
    enum class Start { on_own_thread, at_once, when_told };
    Sound(Music& music, std::span<ToneOutput* const> outputs, Start start = Start::on_own_thread);
    // Stops the output that runs; the music is back on the virtual clock.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The output that started (nullptr: none did), once the trying is over.
    ToneOutput* started_output();
    // Start::when_told: tries the outputs now, in order (the first call only).
    void start_outputs();

private:
    void try_outputs();

    Music& music_;
    std::vector<ToneOutput*> outputs_;
    ToneOutput* started_ = nullptr;
    bool tried_ = false;  // the outputs have been tried, or are being tried
    std::thread starter_;
};

}  // namespace matka
