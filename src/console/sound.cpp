#include "console/sound.h"

namespace matka {

Sound::Sound(Music& music, std::span<ToneOutput* const> outputs, Start start)
    : music_(music), outputs_(outputs.begin(), outputs.end()) {
    if (outputs_.empty()) return;
    // From now on the game waits for a real clock, even before one runs.
    attach_clock(music_);
    if (start == Start::at_once) start_outputs();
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

Sound::~Sound() {
    if (ToneOutput* output = started_output()) output->stop();
    detach_clock(music_);
}

}  // namespace matka
