// The transcript: the game's exact text (with each typed line, and the rows
// of decoration plain play leaves out) appended to a file beside any front
// end, a record for scripts and for review.
#pragma once

#include <string>

#include "frontends/frontend.h"

namespace matka {

// The file opened for appending: an existing one is never truncated, and the
// opening never waits (a FIFO that nobody reads is refused). -1, with `error`
// in one line, when it cannot be had.
int open_transcript(const char* path, std::string& error);

// Writes the transcript to `fd` beside the front end's own display, and
// closes it at the end. `screen_on_standard_error`: the front end draws on
// the terminal that standard error goes to, so a failure of the transcript
// is said once the terminal is given back (say_held_failures()) rather than
// over the game.
void add_transcript(FrontEnd& front_end, int fd, const char* path, bool screen_on_standard_error);

}  // namespace matka
