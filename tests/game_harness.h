// A game on the headless front end, for tests that play turns with typed
// lines and look at the state and the screen model afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/codec.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"
#include "game/destinations.h"
#include "game/dispatch.h"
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

// One of the game's fixed texts (code page 437) as the screen rows read it.
inline std::string utf8(std::string_view cp437) { return cp437_to_utf8(cp437); }

// A line as a screen row reads it: trailing blanks do not show.
inline std::string as_shown(std::string_view line) { return std::string(line.substr(0, line.find_last_not_of(' ') + 1)); }

// What the entry guard of the destination numbered `destination` says once
// it is done.
inline std::string refusal_of(float destination) { return utf8(destination_at(destination)->refusal); }

// The lines block `scene` says, in the script's order and as UTF-8, when it
// runs on a new game with `typed` as the keys (and `prepare`, where given,
// setting up the state first). Tests take the story's texts from here rather
// than copying them, and check where, when and in what order they show.
inline std::vector<std::string> lines_of(float scene, std::string_view typed = "\n\n\n",
                                         void (*prepare)(GameState&) = nullptr) {
    TestGame t;
    if (prepare != nullptr) prepare(t.state);
    t.state.scene = scene;
    std::vector<std::string> said;
    t.game.said = &said;
    t.headless.type(typed);
    (void)run_scene(t.game);
    for (std::string& line : said) line = cp437_to_utf8(line);
    return said;
}

}  // namespace matka
