// The terminal front end: plays the game in the terminal it was started from.
#pragma once

#include "frontends/options.h"

namespace matka {

// Runs the whole program; returns the exit code.
int run_in_terminal(const Options& options);

}  // namespace matka
