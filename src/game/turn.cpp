/*
 * Closes a scene's turn: a number read from the console is stored in the state, and a TurnEnd is
 * handed back with or without a point.
 */
#include "game/turn.h"

#include "console/line_input.h"
#include "console/music.h"
#include "console/screen.h"
#include "console/text.h"

namespace matka {

void pause(Game& game) { game.state.pause_input = read_number(game.console, ""); }

float read_choice(Game& game) {
    game.state.choice = read_number(game.console, "");
    return game.state.choice;
}

TurnEnd end_turn(Game& game) {
    // Reads the scene already set for the next turn, so the block must pick it before calling
    // this.
    if (game.state.scene != GAME_OVER_SCENE) game.state.points += 1;
    return TurnEnd{};
}

TurnEnd next_turn_unscored(Game&) { return TurnEnd{}; }

TurnEnd wrong_number_restart(Game& game) {
    print_line(game.console, WRONG_NUMBER_LINE);
    pause(game);
    play_music(game.console, "mbl8o2 gfedc4");
    start_afresh(game.state);
    // Unscored, since end_turn could add a point to the game just begun.
    return next_turn_unscored(game);
}

}  // namespace matka
