#include "game/end_of_game.h"

#include "console/screen.h"

namespace matka {

// Placeholders until the end of game lands.
std::optional<TurnEnd> trip_completion(Game&) { return std::nullopt; }
TurnEnd game_over(Game& game) { return end_of_game(game); }
TurnEnd end_of_game(Game& game) {
    end_program(game.console, 0);
    return next_turn_unscored(game);
}

}  // namespace matka
