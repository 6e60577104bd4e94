// GameState: the one record of the game, created once with every number 0
// and every text empty, and kept for the whole run. Numbers are single
// precision and compared exactly; flags hold 0 or 1.
#pragma once

#include <vector>

#include "console/console.h"
#include "console/cp437_string.h"
#include "game/day_best.h"

namespace matka {

inline constexpr int MENU_SCENE = 0;
inline constexpr int HOME_SCENE = 10;
inline constexpr int WRONG_ANSWER_SCENE = 999;
inline constexpr int GAME_OVER_SCENE = 1000;

// The part of the record that belongs to one game: a new game and the
// wrong-number restart both start it afresh, all of it and nothing else
// (start_afresh below). Kept as the first part of GameState, so that every
// field is still the record's own: state.points, state.visited_africa.
struct GameProgress {
    float points = 0;
    float game_completed = 0;
    float scene = MENU_SCENE;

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
};

// What outlives a game: the welcome's counter, the last numbers and word
// read, and the day's records.
struct GameState : GameProgress {
    float pause_counter = 0;
    float choice = 0;
    float pause_input = 0;

    Cp437String answer_text;
    float best_points = 0;
    Cp437String best_name;
};

// A game from the start: the score 0, the menu next, every destination open
// and nothing owned; the rest of the record stays as it is.
inline void start_afresh(GameState& state) { static_cast<GameProgress&>(state) = GameProgress{}; }

struct Story;
class TurnEnd;
struct Game;
// What a scene block does with the game it is handed.
using SceneFunction = TurnEnd (*)(Game&);

// What every block is handed: the game's record, the console it plays on and
// the story it plays.
struct Game {
    // Builds the table of blocks from the engine's own and the story's
    // (game/dispatch.cpp).
    Game(Console& c, const Story& s);
    Console& console;
    const Story& story;
    GameState state;
    // By scene number, up to GAME_OVER_SCENE: each number's first block, or
    // nullptr where it has none.
    std::vector<SceneFunction> blocks;
    // Where set, the day's records are read from it whenever they are shown
    // or compared, and a new record goes to it (other games share it).
    DayBestStore* day_best = nullptr;
};

}  // namespace matka
