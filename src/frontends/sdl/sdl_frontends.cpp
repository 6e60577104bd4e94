#include "frontends/sdl/sdl_frontends.h"

#include "frontends/audio/device_output.h"
#include "frontends/audio/steady_clock_output.h"
#include "frontends/sdl/sdl_module.h"

namespace matka {

namespace {

// The SDL module is loaded only when the device is looked for, on the
// device output's own thread, away from the first screen.
std::unique_ptr<SoundDevice> make_sound_device() {
    std::string error;
    const SdlModule* module = load_sdl_module(error);
    if (module == nullptr) return nullptr;
    return module->make_sound_device();
}

}  // namespace

void use_native_tone_outputs(FrontEnd& front_end, bool mute) {
    front_end.tone_outputs.clear();
    if (mute)
        front_end.tone_outputs.push_back(std::make_unique<SteadyClockOutput>());
    else
        front_end.tone_outputs.push_back(std::make_unique<DeviceOutput>(&make_sound_device));
    front_end.tone_start = Sound::Start::when_told;
}

std::unique_ptr<FrontEnd> make_window_front_end_from_module(const Options& options, std::string& error) {
    const SdlModule* module = load_sdl_module(error);
    if (module == nullptr) {
        error = "matka: cannot open a window: " + error;
        return nullptr;
    }
    return module->make_window_front_end(options, error);
}

}  // namespace matka
