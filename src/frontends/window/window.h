// The window front end: plays the game in its own 640x480 window.
#pragma once

#include "frontends/options.h"

namespace matka {

// Runs the whole program; returns the exit code.
int run_in_window(const Options& options);

}  // namespace matka
