// A game on the headless front end, for tests that play turns with typed
// lines and look at the state and the screen model afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/codec.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"
#include "game/dispatch.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/story.h"
#include "scenes/the_story.h"

namespace matka {

struct TestGame {
    // Starts like the program does: the welcome, so the screen is in its
    // 80x30 mode and the box stands on rows 1 to 6. The engine's own tests
    // play a small story of their own; the rest play the trip.
    explicit TestGame(const Story& story = the_story()) : game{headless.console, story} { welcome(game); }

    // Runs one turn with `typed` as the keys ("\n" is Enter).
    void turn(std::string_view typed) {
        headless.type(typed);
        run_turn(game);
    }
    // Types everything, then runs turns for as long as keys are left.
    void play(std::string_view typed) {
        headless.type(typed);
        while (!headless.keyboard.keys.empty() && !headless.console.finished) run_turn(game);
    }
    // A row of the live screen model as UTF-8, trailing blanks removed.
    std::string row(int r) const { return row_text(headless.console.screen, r); }

    Headless headless;
    Game game;
    GameState& state = game.state;
};

// One of the game's fixed texts (code page 437) as the screen rows read it.
inline std::string utf8(std::string_view cp437) { return cp437_to_utf8(cp437); }

// A line as a screen row reads it: trailing blanks do not show.
inline std::string as_shown(std::string_view line) { return std::string(line.substr(0, line.find_last_not_of(' ') + 1)); }

// Every destination of the trip done.
inline void every_destination_done(GameState& state) {
    for (const Destination& destination : the_story().destinations) state.*destination.visited = 1;
}

}  // namespace matka
