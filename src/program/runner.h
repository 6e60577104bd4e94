// The one runner of every platform's entry point (main.cpp, the web page's):
// the console and the sound built once on the front end, and the game run
// once. Returns the exit code.
#pragma once

#include "frontends/frontend.h"
#include "game/day_best.h"

namespace matka {

// `options`: the command line's (the idle limit); a front end without one
// (the web page's) runs with none. `day_best`: where the day's records are
// kept beyond this run (none: in the game's memory only).
int run_on(FrontEnd& front_end, const Options& options = {}, DayBestStore* day_best = nullptr);

// The exit codes besides the game's own (0) and a refused start (2).
constexpr int EXIT_OUTPUT_FAILED = 1;          // the game's own output could not be written
constexpr int EXIT_TRANSCRIPT_INCOMPLETE = 3;  // the game went on, its transcript did not

// The program's exit code once the game is over: a failed output is the
// worst, since the player saw less than the game said; then an incomplete
// transcript; otherwise the game's own.
int exit_code_for(int game_code, bool output_failed, bool transcript_incomplete);

}  // namespace matka
