// The one table from scene number to block.
#pragma once

#include <span>
#include <vector>

#include "game/story.h"
#include "game/turn.h"

namespace matka {

// Runs the block whose number is in `scene`: the menu, a destination behind
// its entry guard, home behind the completion test, a story scene, or game
// over. A number with no block is a programming error.
TurnEnd run_scene(Game& game);

// Whether `scene` has a block in the game's table (for checks that every
// stored number does).
bool has_block(const Game& game, int scene);

// Every list of blocks the table of `story` is made of: the game engine's
// own (the menu and game over), each destination's and the story's others.
std::vector<SceneList> every_scene_list(const Story& story);

// The numbers that more than one block of `lists` answers to, each once and
// in increasing order. The table takes a number's first block; a story whose
// lists give any number twice is wrong, and its tests say so.
std::vector<int> numbers_defined_twice(std::span<const SceneList> lists);

}  // namespace matka
