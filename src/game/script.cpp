/*
 * Carries out what a scene asks for: printing lines, storing the next scene and ending the turn.
 * Nothing here jumps to another block; a stored number waits for the game loop's next turn. It
 * must be stored before end_turn, whose point depends on whether the next scene is death.
 */
#include "game/script.h"

#include <algorithm>

#include "console/screen.h"

namespace matka {

void say(Game& game, std::initializer_list<Text> lines) {
    for (const Text& line : lines) print_line(game.console, line);
}

void go(Game& game, int scene) { game.state.scene = static_cast<float>(scene); }

TurnEnd choose(Game& game, std::initializer_list<Option> options) {
    return choose_from(game, read_choice(game), options);
}

TurnEnd choose_from(Game& game, float choice, std::initializer_list<Option> options) {
    float highest = 1;
    for (const Option& option : options) {
        if (choice == option.number) go(game, option.next_scene);
        highest = std::max(highest, option.number);
    }
    // With options 1 and 2, an answer of 1.5 has stored nothing yet lies within 1 to 2, so the
    // same scene comes again; 3 restarts the game.
    if (outside(choice, 1, highest)) return wrong_number_restart(game);
    return end_turn(game);
}

TurnEnd choose_any(Game& game, float highest, int next_scene) {
    float choice = read_choice(game);
    if (outside(choice, 1, highest)) return wrong_number_restart(game);
    go(game, next_scene);
    return end_turn(game);
}

TurnEnd die(Game& game) {
    pause(game);
    go(game, GAME_OVER_SCENE);
    return end_turn(game);
}

TurnEnd destination_done(Game& game, float GameState::*visited) {
    pause(game);
    game.state.*visited = 1;
    go(game, MENU_SCENE);
    return end_turn(game);
}

namespace {

// A refusal: the reason, a pause, a point taken, and the scene to go back to.
void turn_back(Game& game, std::initializer_list<Text> reason, int scene) {
    say(game, reason);
    pause(game);
    // From 5 points, a menu pick made 6 and this makes 5 again. In refuse_back_home the end_turn
    // that follows adds the point back.
    game.state.points -= 1;
    go(game, scene);
}

}  // namespace

TurnEnd refuse_entry(Game& game, std::initializer_list<Text> reason) {
    turn_back(game, reason, MENU_SCENE);
    return next_turn_unscored(game);
}

TurnEnd refuse_back_home(Game& game, std::initializer_list<Text> reason) {
    turn_back(game, reason, HOME_SCENE);
    return end_turn(game);
}

}  // namespace matka
