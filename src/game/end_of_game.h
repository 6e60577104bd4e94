// The end of a game: the completion test at home, the game-over block, the
// day's records and the replay menu with its goodbye.
#pragma once

#include <optional>

#include "game/turn.h"

namespace matka {

// First step of scene 10: when all nine destinations are done, completes the
// trip and ends the turn; otherwise nothing happens and the home menu runs.
std::optional<TurnEnd> trip_completion(Game& game);
// The block of GAME_OVER_SCENE; goes straight on into end_of_game.
TurnEnd game_over(Game& game);
// The records and the replay menu; leaves through a new game, the
// wrong-number restart or the goodbye.
TurnEnd end_of_game(Game& game);

}  // namespace matka
