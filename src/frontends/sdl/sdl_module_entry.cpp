// The entry point of the SDL module: the window front end and the sound
// device's tone output.
#include "frontends/audio/sdl_tone_output.h"
#include "frontends/sdl/sdl_module.h"
#include "frontends/window/window_frontend.h"

namespace matka {

namespace {

std::unique_ptr<SoundDevice> make_sdl_sound_device() { return std::make_unique<SdlToneOutput>(); }

constexpr SdlModule MODULE = {make_window_front_end, make_sdl_sound_device};

}  // namespace

extern "C" __attribute__((visibility("default"))) const SdlModule* matka_sdl_module() { return &MODULE; }

}  // namespace matka
