// The sound device as the program reaches it. Finding and opening a device
// is slow (the SDL module and its libraries, a sound server, ALSA probing
// cards), so it happens on a thread of its own while the game goes on, and
// music queued meanwhile waits for it; without a device the music plays
// silently on the steady clock. A game that ends while the device is still
// being looked for (a piped game, say) does not wait for it: nobody has
// heard it.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "console/platform.h"
#include "frontends/audio/steady_clock_output.h"

namespace matka {

// A sound device in two steps: open() is the slow part and touches no
// music; start() then only attaches the music to the open device.
struct SoundDevice : ToneOutput {
    // Finds and opens the device; false when there is none.
    virtual bool open() = 0;
};

using MakeSoundDevice = std::function<std::unique_ptr<SoundDevice>()>;  // nullptr: none to be had

class DeviceOutput : public ToneOutput {
public:
    explicit DeviceOutput(MakeSoundDevice make_device) : make_device_(std::move(make_device)) {}
    ~DeviceOutput() override { stop(); }
    DeviceOutput(const DeviceOutput&) = delete;
    DeviceOutput& operator=(const DeviceOutput&) = delete;

    bool start(Music& music) override;  // always true: the device, or the steady clock
    // Stops what drives the music. Returns at once when the device is still
    // being looked for: that thread then closes whatever it finds, by itself.
    void stop() override;

private:
    struct Search;
    static void search_for_device(std::shared_ptr<Search> search);

    MakeSoundDevice make_device_;
    std::shared_ptr<Search> search_;
    std::thread searcher_;
    SteadyClockOutput silent_;
};

}  // namespace matka
