// A game on the headless front end, for tests that play turns with typed
// lines and look at the state and the screen model afterwards.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"
#include "frontends/headless/headless.h"
#include "game/game.h"
#include "game/game_state.h"

namespace matka {

struct TestGame {
    // Starts like the program does: the welcome, so the screen is in its
    // 80x30 mode and the box stands on rows 1 to 6.
    TestGame() { welcome(game); }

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
    Game game{headless.console};
    GameState& state = game.state;
};

}  // namespace matka
