// The native front ends' sound (the sound device through the SDL module,
// then the silent steady clock, the only one when muted) and the window
// from the SDL module.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/platform.h"
#include "frontends/frontend.h"

namespace matka {

std::vector<std::unique_ptr<ToneOutput>> native_tone_outputs(bool mute);

std::unique_ptr<FrontEnd> make_window_front_end_from_module(const Options& options, std::string& error);

}  // namespace matka
