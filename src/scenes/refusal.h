// A destination that turns the player away before its story starts: the
// reason, a pause, and back to the menu with the score as it was before the
// menu pick.
#pragma once

#include <initializer_list>

#include "console/text.h"
#include "game/turn.h"

namespace matka {

TurnEnd refuse_entry(Game& game, std::initializer_list<Text> reason);

}  // namespace matka
