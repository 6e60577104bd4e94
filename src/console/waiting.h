// The console's waits for keys. Only here (and in the music's waits) does
// the program block, and always in the front end's wait_for_events, so the
// front end keeps handling its own events while the game waits.
#pragma once

#include "console/console.h"
#include "console/keys.h"

namespace matka {

// Every wait of the console goes through here: the front end's
// wait_for_events, after the before_first_wait hook on the first one.
void wait_for_front_end(Console& console, int timeout_ms);

// While the display holds the game (a terminal too small for the grid):
// waits for the front end's events, keys left where they are, until it
// lets go or the program is to end.
void wait_while_display_holds(Console& console);

// The next key in typing order; end_of_input once input has ended.
Key next_key(Console& console);
// Forgets every key typed ahead: those in the queue and those the front end
// has received but not yet posted.
void discard_typed_ahead(Console& console);

// How long one wait for the music lasts before the console looks again.
inline constexpr int MUSIC_WAIT_SLICE_MS = 10;

}  // namespace matka
