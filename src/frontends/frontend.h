// What a front end hands to main.cpp: a Display, a Keyboard and the tone
// outputs to try, nothing more. main.cpp builds the console from them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/platform.h"
#include "frontends/options.h"

namespace matka {

struct FrontEnd {
    // What the parts below rely on (signal handlers, the window, ...),
    // declared first so that it goes last.
    std::shared_ptr<void> resources;
    std::unique_ptr<Display> display;
    std::unique_ptr<Keyboard> keyboard;
    // Tried in order; the first that starts drives the music.
    std::vector<std::unique_ptr<ToneOutput>> tone_outputs;
};

// Makes a front end for the options; nothing, with `error` saying why in one
// line, when it cannot be had here (no terminal, no display).
using MakeFrontEnd = std::unique_ptr<FrontEnd> (*)(const Options& options, std::string& error);

}  // namespace matka
