// The terminal front end: the game in the terminal it was started from.
#pragma once

#include "frontends/frontend.h"

namespace matka {

std::unique_ptr<FrontEnd> make_terminal_front_end(const Options& options, std::string& error);

// Takes the environment's locale. The grid is drawn as Unicode, and a locale
// that is no UTF-8 one (plain "C", for instance) could not show code page
// 437's letters and pictures, so then the character type becomes C.UTF-8.
void choose_utf8_locale();

}  // namespace matka
