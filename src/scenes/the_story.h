// The trip: nine destinations, home and school, as the one Story value the
// engine plays (run_game).
#pragma once

#include "game/story.h"

namespace matka {

const Story& the_story();

}  // namespace matka
