// Every destination's scene blocks, one list per file of this folder. The
// story (the_story.cpp) holds the nine lists that belong to a destination in
// its table of destinations, and home's and school's beside them; the engine
// gathers them into one table, and a test refuses a number that two blocks
// answer to.
#pragma once

#include "game/script.h"

namespace matka {

// The death by hunger: the USA's, reached from Japan and the Canary Islands too.
inline constexpr int HUNGER_DEATH_SCENE = 20;

SceneList africa_scenes();    // 1, 11, 12, 35-38, 57-61, 80-82
SceneList usa_scenes();       // 2, 13, 14, 20, 40
SceneList england_scenes();   // 3, 15, 16, 41, 42, 62, 83, 93
SceneList sweden_scenes();    // 4, 17-19, 43, 44, 63, 66, 67, 84
SceneList japan_scenes();     // 5, 21, 45, 46, 68
SceneList mexico_scenes();    // 6, 22-24
SceneList sahara_scenes();    // 7, 25/26, 27, 47-49, 69, 70, 85-87
SceneList timbuktu_scenes();  // 8, 50, 51, 71-73, 88-90
SceneList canary_scenes();    // 9, 28-30, 52, 53, 74, 75, 91
SceneList home_scenes();      // 10 (after the completion test), 31, 32, 34, 54, 55, 76, 77
SceneList school_scenes();    // 33, 56, 78, 92, 94-102, 999

}  // namespace matka
