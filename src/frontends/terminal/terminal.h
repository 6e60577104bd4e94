// The terminal front end: plays the game in the terminal it was started from.
#pragma once

#include "frontends/options.h"

namespace matka {

// Runs the whole program; returns the exit code.
int run_in_terminal(const Options& options);

// Takes the environment's locale. The grid is drawn as Unicode, and a locale
// that is no UTF-8 one (plain "C", for instance) could not show code page
// 437's letters and pictures, so then the character type becomes C.UTF-8.
void choose_utf8_locale();

}  // namespace matka
