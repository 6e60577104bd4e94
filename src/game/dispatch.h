// The one table from scene number to block.
#pragma once

#include "game/turn.h"

namespace matka {

// Runs the block whose number is in `scene`: the menu, a destination behind
// its entry guard, home behind the completion test, a story scene, or game
// over. A number with no block is a programming error.
TurnEnd run_scene(Game& game);

// Whether `scene` has a block (for checks that every stored number does).
bool has_block(int scene);

}  // namespace matka
