// The story the engine plays, handed to run_game as one value: the
// destinations in menu order and every scene block of the story. The engine
// itself knows only its own blocks (the destination menu and game over), the
// scene numbers it starts from and ends at, and the rules of a turn, of the
// refusals and of the end of a game; what a destination or home says and
// where its answers lead comes from here.
#pragma once

#include <span>

#include "console/text.h"
#include "game/game_state.h"

namespace matka {

// A scene block: the number it answers to and what it does.
struct SceneBlock {
    int number;
    SceneFunction run;
};
using SceneList = std::span<const SceneBlock>;

// A destination that can be done, once: its menu number, its visited flag,
// the words of its entry guard and its blocks. Home (10) is a menu number
// too but no destination: it is never done and never refused.
struct Destination {
    int number;                 // in the menu, and the scene of its first block
    float GameState::*visited;  // 1 once its success scene has run
    Text refusal;               // the entry guard's words once it is done
    SceneList scenes;           // its blocks, the first one numbered `number`
};

struct Story {
    std::span<const Destination> destinations;  // in menu order
    std::span<const SceneList> other_scenes;    // the blocks of no destination: home's, school's
};

// The destination of `story` whose first block is `scene`, or nullptr.
constexpr const Destination* destination_at(const Story& story, float scene) {
    for (const Destination& destination : story.destinations)
        if (scene == static_cast<float>(destination.number)) return &destination;
    return nullptr;
}

// The completion test: every destination done.
constexpr bool all_destinations_done(const Story& story, const GameState& state) {
    for (const Destination& destination : story.destinations)
        if (state.*destination.visited != 1) return false;
    return true;
}

}  // namespace matka
