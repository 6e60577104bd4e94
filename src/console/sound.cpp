#include "console/sound.h"

#include "console/start_thread.h"

namespace matka {

Sound::Sound(Music& music, std::span<ToneOutput* const> outputs, Start start)
    : music_(music), outputs_(outputs.begin(), outputs.end()) {
    if (outputs_.empty()) return;
    // From now on the game waits for a real clock, even before one runs.
    attach_clock(music_);
    if (start == Start::when_told) return;
    tried_ = true;
    // Without a thread of their own the outputs are tried at once: the first
    // screen may wait for a device, but the game goes on.
    if (start == Start::at_once || !start_thread(starter_, [this] { try_outputs(); })) try_outputs();
}

void Sound::try_outputs() {
    for (ToneOutput* output : outputs_)
        if (output->start(music_)) {
            started_ = output;
            return;
        }
    // None could start: back to the virtual clock, which never blocks.
    detach_clock(music_);
}

void Sound::start_outputs() {
    if (tried_ || outputs_.empty()) return;
    tried_ = true;
    try_outputs();
}

ToneOutput* Sound::started_output() {
    if (starter_.joinable()) starter_.join();
    return started_;
}

Sound::~Sound() {
    if (ToneOutput* output = started_output()) output->stop();
    detach_clock(music_);
}

}  // namespace matka
