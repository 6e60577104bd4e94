#include "scenes/refusal.h"

#include "game/script.h"

namespace matka {

TurnEnd refuse_entry(Game& game, std::initializer_list<Text> reason) {
    say(game, reason);
    pause(game);
    // Takes back the menu turn's point, and the return to the menu earns none.
    game.state.points -= 1;
    go(game, MENU_SCENE);
    return next_turn_unscored(game);
}

}  // namespace matka
