// GameState: the one record of the game, created once with every number 0
// and every text empty, and kept for the whole run. Numbers are single
// precision and compared exactly; flags hold 0 or 1.
#pragma once

#include <string>

#include "console/console.h"

namespace matka {

inline constexpr int MENU_SCENE = 0;
inline constexpr int HOME_SCENE = 10;
inline constexpr int WRONG_ANSWER_SCENE = 999;
inline constexpr int GAME_OVER_SCENE = 1000;

struct GameState {
    float pause_counter = 0;
    float points = 0;
    float game_completed = 0;
    float scene = MENU_SCENE;
    float choice = 0;
    float pause_input = 0;

    float visited_africa = 0;
    float visited_usa = 0;
    float visited_england = 0;
    float visited_sweden = 0;
    float visited_japan = 0;
    float visited_mexico = 0;
    float visited_sahara = 0;
    float visited_timbuktu = 0;
    float visited_canary = 0;

    float has_pistol = 0;
    float has_school_certificate = 0;
    float has_lazed = 0;

    std::string answer_text;  // code page 437
    float best_points = 0;
    std::string best_name;    // code page 437
};

// What every block is handed: the game's record and the console it plays on.
struct Game {
    explicit Game(Console& c) : console(c) {}
    Console& console;
    GameState state;
};

}  // namespace matka
