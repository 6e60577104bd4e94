// The start-up welcome and the turn loop.
#pragma once

#include "console/console.h"
#include "game/game_state.h"
#include "game/story.h"

namespace matka {

// Clears the screen, switches to the 80x30 colour screen, plays the welcome
// tune and prints the welcome box on rows 1 to 6.
void welcome(Game& game);
// One turn: the score header, the end-of-game test, the blanked scene area
// and the block of `scene`.
void run_turn(Game& game);
// The whole program: `story` played from the welcome, turn after turn, until
// the console has finished. `day_best`, when given, keeps the day's records
// beyond this run. Returns the exit code.
int run_game(Console& console, const Story& story, DayBestStore* day_best = nullptr);

}  // namespace matka
