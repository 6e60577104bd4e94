// Plain play as a front end: the game's text as lines on standard output,
// answers a line at a time from standard input, the usual tone outputs. And
// the transcript, which adds the same text (with each typed line) to a file
// beside any front end.
#pragma once

#include <cstdio>

#include "frontends/frontend.h"

namespace matka {

// Plain play is asked for (--plain), or a full screen cannot work here:
// TERM unset or "dumb", or standard output not a terminal.
bool plain_play_wanted(const Options& options);

std::unique_ptr<FrontEnd> make_plain_front_end(const Options& options, std::string& error);

// The transcript file, opened for appending (an existing file is never
// truncated); nullptr, with `error` in one line, when it cannot be opened.
std::FILE* open_transcript(const char* path, std::string& error);
// Writes the transcript to `file` beside the front end's own display, and
// closes it at the end.
void add_transcript(FrontEnd& front_end, std::FILE* file);

}  // namespace matka
