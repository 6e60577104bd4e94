// The silent tone output: the music player's ticks at their exact times from
// the steady clock, on a thread of its own that sleeps while nothing plays.
// Used when sound is off or there is no audio device, so the game keeps the
// tunes' timing either way.
#pragma once

#include <atomic>
#include <thread>

#include "console/platform.h"

namespace matka {

class SteadyClockOutput : public ToneOutput {
public:
    SteadyClockOutput() = default;
    ~SteadyClockOutput() override { stop(); }
    SteadyClockOutput(const SteadyClockOutput&) = delete;
    SteadyClockOutput& operator=(const SteadyClockOutput&) = delete;

    bool start(Music& music) override;  // false only when no thread can be had
    void stop() override;

private:
    void run();

    Music* music_ = nullptr;
    std::thread thread_;
    std::atomic<bool> running_{false};
};

// Plays what is queued on the steady clock until the player stops (true) or
// `running` turns false or the clock is detached (false). Nothing is heard, so the thread sleeps from
// one change of the player to the next (a note's whole length), not tick by
// tick.
bool play_silently(Music& music, const std::atomic<bool>& running);

}  // namespace matka
