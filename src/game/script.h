// The vocabulary scenes are written in: their lines, their options and how
// they end, so that a scene block reads like its script.
//
//   {12, [](Game& g) {
//        say(g, {" Kun pääset lentsikkaan, sinulta tullaan kysymään lippua.", ...});
//        return die(g);
//    }},
#pragma once

#include <initializer_list>

#include "console/text.h"
#include "game/story.h"
#include "game/turn.h"

namespace matka {

// 78 blanks: printed in the scene colour, it blanks columns 1 to 78 of a row.
inline constexpr Text BLANK_ROW = "                                                                              ";

// One print_line for each text, in order; "" is an empty line.
void say(Game& game, std::initializer_list<Text> lines);

// Stores the next scene; it takes effect on the next turn.
void go(Game& game, int scene);

struct Option {
    float number;
    int next_scene;
};

// The choice prompt: the number read is compared with the options in the
// order given, a match stores its next scene; a number below 1 or above the
// highest option restarts the game; every other number ends the turn, so a
// number in range that is no option shows the same scene again.
TurnEnd choose(Game& game, std::initializer_list<Option> options);

// The same for a choice already read, for prompts that test something of
// their own first.
TurnEnd choose_from(Game& game, float choice, std::initializer_list<Option> options);

// A prompt with one outcome: every number from 1 to `highest`, whole or not,
// leads to `next_scene`; a number outside restarts the game.
TurnEnd choose_any(Game& game, float highest, int next_scene);

// True when `value` lies below `low` or above `high`.
constexpr bool outside(float value, float low, float high) { return value < low || value > high; }

// A death scene's ending: a pause, then game over (no point).
TurnEnd die(Game& game);

// A destination's success: a pause, its visited flag set, back to the menu
// with one point.
TurnEnd destination_done(Game& game, float GameState::*visited);

// A destination that turns the player away before its story starts: the
// reason, a pause, and back to the menu with the score as it was before the
// menu pick (the pick's point is taken back, the return earns none).
TurnEnd refuse_entry(Game& game, std::initializer_list<Text> reason);

// A home scene that sends the player straight back to the home menu: the
// reason, a pause, and a point taken that the end of the turn gives back, so
// the refusal's own turn is worth nothing.
TurnEnd refuse_back_home(Game& game, std::initializer_list<Text> reason);

}  // namespace matka
