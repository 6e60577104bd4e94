// What changed on the screen since the last draw: one walk over the grid
// gives the runs of changed cells, and the display draws only those.
#pragma once

#include <vector>

#include "console/console.h"
#include "console/platform.h"

namespace matka {

// Appends to `runs` the stretches of cells, row by row from the top, where
// `now` differs from `before`.
void find_changed_runs(const ScreenGrid& before, const ScreenGrid& now, std::vector<CellRun>& runs);

// Hands the display what changed since the last draw, with the cursor of
// the given shape where the console's cursor stands.
void draw_screen(Console& console, CursorShape cursor = CursorShape::hidden);

// Draws again everything the display was last given, as it was (after a
// resize or a lost screen); nothing before the screen mode is set.
void redraw_screen(Console& console);

// The display has just been blanked (a new screen mode, a cleared text
// screen): the next draw starts from a blank grid.
void forget_drawn_screen(Console& console);

}  // namespace matka
