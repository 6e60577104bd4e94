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
    if (game.state.scene != GAME_OVER_SCENE) game.state.points += 1;
    return TurnEnd{};
}

TurnEnd next_turn_unscored(Game&) { return TurnEnd{}; }

TurnEnd wrong_number_restart(Game& game) {
    print_line(game.console, Text(" Väärä numero! Joudut aloittamaan alusta.(HAHHAHHAA)"));
    pause(game);
    play_music(game.console, "mbl8o2 gfedc4");
    GameState& s = game.state;
    for (float* field : {&s.points, &s.scene, &s.has_pistol, &s.has_school_certificate, &s.has_lazed,
                         &s.visited_africa, &s.visited_usa, &s.visited_england, &s.visited_sweden,
                         &s.visited_japan, &s.visited_mexico, &s.visited_sahara, &s.visited_timbuktu,
                         &s.visited_canary, &s.game_completed})
        *field = 0;
    return next_turn_unscored(game);
}

}  // namespace matka
