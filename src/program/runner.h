// The one runner of every platform's entry point (main.cpp, the web page's):
// the console and the sound built once on the front end, and the game run
// once. Returns the exit code.
#pragma once

#include "frontends/frontend.h"

namespace matka {

int run_on(FrontEnd& front_end);

}  // namespace matka
