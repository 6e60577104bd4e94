// SDL2 and the some fifty libraries behind it cost the program several
// milliseconds to load, which a game in the terminal would spend before its
// first screen. So everything that needs SDL (the window, the sound device)
// lives in a module of its own, loaded when it is first wanted: at start for
// the window, on the sound's own thread for the terminal.
#pragma once

#include <memory>
#include <string>

#include "console/platform.h"
#include "frontends/audio/device_output.h"
#include "frontends/frontend.h"

namespace matka {

// What the module offers.
struct SdlModule {
    MakeFrontEnd make_window_front_end;
    std::unique_ptr<SoundDevice> (*make_sound_device)();
};

// The module's one exported symbol.
extern "C" const SdlModule* matka_sdl_module();
inline constexpr const char* SDL_MODULE_ENTRY = "matka_sdl_module";

// Loads the module once (next to the program, or where it is installed);
// nothing, with `error` saying why, when it cannot be loaded.
const SdlModule* load_sdl_module(std::string& error);

}  // namespace matka
