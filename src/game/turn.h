// The turn mechanics: how a block waits for the player and how it ends.
// Every block ends by returning the TurnEnd of exactly one of end_turn,
// next_turn_unscored or wrong_number_restart; nothing else can make one.
#pragma once

#include "console/text.h"
#include "game/game_state.h"

namespace matka {

class [[nodiscard]] TurnEnd {
private:
    constexpr TurnEnd() = default;
    friend TurnEnd end_turn(Game& game);
    friend TurnEnd next_turn_unscored(Game& game);
};

// Reads a number at an empty prompt into pause_input; any number will do.
void pause(Game& game);
// Reads a number at an empty prompt into choice and returns it.
float read_choice(Game& game);

// One point, unless the next scene is death; then the next turn.
TurnEnd end_turn(Game& game);
// The next turn, with the score untouched.
TurnEnd next_turn_unscored(Game& game);
// A number out of range: the game's own words, a pause, the restart tune,
// and a new game at the menu that keeps the day's records.
TurnEnd wrong_number_restart(Game& game);
inline constexpr Text WRONG_NUMBER_LINE = " Väärä numero! Joudut aloittamaan alusta.(HAHHAHHAA)";

}  // namespace matka
