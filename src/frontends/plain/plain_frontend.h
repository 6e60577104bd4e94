// Plain play as a front end: the game's text as lines on standard output,
// answers a line at a time from standard input, the usual tone outputs.
#pragma once

#include "frontends/frontend.h"

namespace matka {

// Plain play is asked for (--plain), or a full screen cannot work here:
// TERM unset or "dumb", or standard output not a terminal.
bool plain_play_wanted(const Options& options);

std::unique_ptr<FrontEnd> make_plain_front_end(const Options& options, std::string& error);

}  // namespace matka
