// What a front end hands to the program: a Display, a Keyboard and the tone
// outputs to try, nothing more. The runner (program/runner.h) builds the
// console and the sound on them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/sound.h"
#include "frontends/options.h"

namespace matka {

struct FrontEnd {
    // What the parts below rely on (signal handlers, the window, ...),
    // declared first so that it goes last.
    std::shared_ptr<void> resources;
    std::unique_ptr<Display> display;
    std::unique_ptr<Keyboard> keyboard;
    // Told the console's account: plain play's text, a transcript.
    std::vector<std::unique_ptr<AccountReader>> account_readers;
    // Tried in order; the first that starts drives the music. Chosen by the
    // program (program/tone_outputs.h), not by the front end, except where
    // there is no command line (the web page's own).
    std::vector<std::unique_ptr<ToneOutput>> tone_outputs;
    Sound::Start tone_start = Sound::Start::when_told;
};

// Makes a front end for the options; nothing, with `error` saying why in one
// line, when it cannot be had here (no terminal, no display).
using MakeFrontEnd = std::unique_ptr<FrontEnd> (*)(const Options& options, std::string& error);

}  // namespace matka
