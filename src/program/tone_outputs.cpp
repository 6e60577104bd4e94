#include "program/tone_outputs.h"

#include <iterator>
#include <string>

#include "frontends/audio/device_output.h"
#include "frontends/audio/steady_clock_output.h"
#include "frontends/sdl/sdl_module.h"

namespace matka {

namespace {

// The SDL module is loaded only when the device is looked for, on the
// device output's own thread, away from the first screen (a window has
// loaded it already).
std::unique_ptr<SoundDevice> make_sound_device() {
    std::string error;
    const SdlModule* module = load_sdl_module(error);
    if (module == nullptr) return nullptr;
    return module->make_sound_device();
}

struct ToneOutputEntry {
    const char* name;
    bool (*wanted)(bool silenced);
    std::unique_ptr<ToneOutput> (*make)();
};

constexpr ToneOutputEntry TONE_OUTPUTS[] = {
    {"silent clock", [](bool silenced) { return silenced; },
     []() -> std::unique_ptr<ToneOutput> { return std::make_unique<SteadyClockOutput>(); }},
    // Falls back to the silent clock by itself when no device can be had.
    {"sound device", [](bool) { return true; },
     []() -> std::unique_ptr<ToneOutput> { return std::make_unique<DeviceOutput>(&make_sound_device); }},
};

}  // namespace

bool sound_silenced(const Options& options, const char* ssh_connection) {
    bool over_ssh = ssh_connection != nullptr && *ssh_connection != '\0';
    return options.mute || (over_ssh && !options.sound);
}

std::vector<std::unique_ptr<ToneOutput>> tone_outputs_for(bool silenced) {
    std::vector<std::unique_ptr<ToneOutput>> outputs;
    for (const ToneOutputEntry& entry : TONE_OUTPUTS)
        if (entry.wanted(silenced)) {
            outputs.push_back(entry.make());
            break;
        }
    return outputs;
}

}  // namespace matka
