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

// Gives the front end those outputs. Neither waits in its start (the device
// is searched for on a thread of the output's own), so no starter thread is
// needed: they start when the console first waits, once the first screen is
// up, and a tune queued before then plays from its first tick.
void use_native_tone_outputs(FrontEnd& front_end, bool mute);

std::unique_ptr<FrontEnd> make_window_front_end_from_module(const Options& options, std::string& error);

}  // namespace matka
