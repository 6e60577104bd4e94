// The window front end: the game in its own 640x480 window.
#pragma once

#include "frontends/frontend.h"

namespace matka {

// The window opens here, before the game starts, so that without a display
// the program says so and stops instead of playing blind.
std::unique_ptr<FrontEnd> make_window_front_end(const Options& options, std::string& error);

}  // namespace matka
