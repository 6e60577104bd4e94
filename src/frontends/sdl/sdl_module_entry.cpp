// The entry point of the SDL module: the window front end and the sound
// device's tone output.
#include "frontends/audio/sdl_tone_output.h"
#include "frontends/sdl/sdl_module.h"
#include "frontends/window/window_frontend.h"

namespace matka {

namespace {

std::unique_ptr<ToneOutput> make_sdl_tone_output() { return std::make_unique<SdlToneOutput>(); }

constexpr SdlModule MODULE = {make_window_front_end, make_sdl_tone_output};

}  // namespace

extern "C" __attribute__((visibility("default"))) const SdlModule* matka_sdl_module() { return &MODULE; }

}  // namespace matka
