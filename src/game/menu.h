// The destination menu (scene 0) with its hidden choice, and the entry
// guards that refuse a destination already done.
#pragma once

#include <optional>

#include "game/story.h"
#include "game/turn.h"

namespace matka {

TurnEnd destination_menu(Game& game);
// First step of destination blocks 1 to 9: the refusal when the destination
// is done, or nothing, and the destination's own scene runs.
std::optional<TurnEnd> entry_guard(Game& game, const Destination& destination);

}  // namespace matka
