/*
 * Turns the scene number in the game's state into a call. The table is filled once, on first use,
 * from the lists of the engine, the destinations, home and school. Each turn the entry guard or
 * the completion test may end the turn first; otherwise the block found for the number runs.
 */
#include "game/dispatch.h"

#include <algorithm>
#include <array>

#include "console/screen.h"
#include "game/destinations.h"
#include "game/end_of_game.h"
#include "game/menu.h"
#include "scenes/scenes.h"

namespace matka {

namespace {

constexpr int TABLE_SIZE = GAME_OVER_SCENE + 1;

constexpr SceneBlock engine_blocks[] = {
    {MENU_SCENE, destination_menu},
    {GAME_OVER_SCENE, game_over},
};

struct SceneTable {
    std::array<SceneFunction, TABLE_SIZE> blocks{};

    SceneTable() {
        for (SceneList list : every_scene_list())
            for (const SceneBlock& block : list) {
                // The number is the index itself, so a block's number has to lie between 0 and
                // 1000.
                SceneFunction& slot = blocks[static_cast<std::size_t>(block.number)];
                if (slot == nullptr) slot = block.run;
            }
    }

    SceneFunction find(float scene) const {
        // Exact: a stored scene number is always a whole number in the table.
        int number = static_cast<int>(scene);
        // 12.5 is cut to 12, which no longer equals it, so it finds nothing; a slot that no block
        // filled gives nullptr as well.
        if (scene < 0 || scene >= TABLE_SIZE || static_cast<float>(number) != scene) return nullptr;
        return blocks[static_cast<std::size_t>(number)];
    }
};

const SceneTable& table() {
    static const SceneTable instance;
    return instance;
}

}  // namespace

std::vector<SceneList> every_scene_list() {
    // The engine's list goes first: the table keeps the first block for a number, so no story list
    // can take over the menu or game over.
    std::vector<SceneList> lists{engine_blocks};
    for (const Destination& destination : DESTINATIONS) lists.push_back(destination.scenes());
    lists.push_back(home_scenes());
    lists.push_back(school_scenes());
    return lists;
}

std::vector<int> numbers_defined_twice(std::span<const SceneList> lists) {
    std::vector<int> numbers;
    for (SceneList list : lists)
        for (const SceneBlock& block : list) numbers.push_back(block.number);
    // Sorting puts equal numbers side by side: 12, 5, 12, 12 becomes 5, 12, 12, 12, where the
    // second 12 is noted and the third is skipped because it was noted last.
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> twice;
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] == numbers[i - 1] && (twice.empty() || twice.back() != numbers[i])) twice.push_back(numbers[i]);
    return twice;
}

bool has_block(int scene) { return table().find(static_cast<float>(scene)) != nullptr; }

TurnEnd run_scene(Game& game) {
    float scene = game.state.scene;
    if (const Destination* destination = destination_at(scene)) {
        if (auto refused = entry_guard(game, *destination)) return *refused;
    } else if (scene == HOME_SCENE) {
        if (auto completed = trip_completion(game)) return *completed;
    }
    SceneFunction block = table().find(scene);
    if (block == nullptr) {
        illegal_function_call(game.console);
        return next_turn_unscored(game);
    }
    return block(game);
}

}  // namespace matka
