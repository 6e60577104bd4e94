// The winning trip with school (tests/story/winning_trip.keys): every
// destination done, 173 points, then the name, the goodbye and its key.
#pragma once

#include <string>

#include "story_keys.h"

namespace matka {

inline const std::string WHOLE_TRIP = story_keys("winning_trip.keys");

}  // namespace matka
