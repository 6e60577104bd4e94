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

// "Mitä nyt teet?": asks until the answer is a new game, the goodbye or a
// number out of range; a look at the day's best comes back here.
TurnEnd replay_menu(Game& game);
// Clears the game's progress, keeps the day's records, and starts at the
// destination menu with 0 points.
TurnEnd new_game(Game& game);
// The goodbye on rows 27 and 28, one key, and the end of the program.
TurnEnd goodbye(Game& game);
// The day's best score and its holder on rows 24 and 25 and a pause; then
// blanks what it printed and the replay answer, ready for the menu again.
void show_day_best(Game& game);

}  // namespace matka
