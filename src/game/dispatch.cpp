/*
 * Turns the scene number in the game's state into the block that runs it. The table is filled
 * once, when a Game is constructed, from the engine's blocks and the story's. Each turn then
 * enters through run_scene, where the entry guard or the completion test may end the turn before
 * the block is looked up and called.
 */
#include "game/dispatch.h"

#include <algorithm>

#include "console/screen.h"
#include "game/end_of_game.h"
#include "game/menu.h"

namespace matka {

namespace {

constexpr int TABLE_SIZE = GAME_OVER_SCENE + 1;

constexpr SceneBlock engine_blocks[] = {
    {MENU_SCENE, destination_menu},
    {GAME_OVER_SCENE, game_over},
};

std::vector<SceneFunction> table_of(const Story& story) {
    std::vector<SceneFunction> blocks(TABLE_SIZE, nullptr);
    for (SceneList list : every_scene_list(story))
        for (const SceneBlock& block : list) {
            if (block.number < 0 || block.number >= TABLE_SIZE) continue;
            // The first block for a number keeps the slot. The engine's list comes first, so no
            // story block can replace the menu (0) or game over (1000).
            SceneFunction& slot = blocks[static_cast<std::size_t>(block.number)];
            if (slot == nullptr) slot = block.run;
        }
    return blocks;
}

SceneFunction find(const Game& game, float scene) {
    // Exact: a stored scene number is always a whole number in the table.
    int number = static_cast<int>(scene);
    // 2.5 truncates to 2, which differs from 2.5, so it finds no block rather than scene 2's.
    if (scene < 0 || scene >= TABLE_SIZE || static_cast<float>(number) != scene) return nullptr;
    return game.blocks[static_cast<std::size_t>(number)];
}

}  // namespace

Game::Game(Console& c, const Story& s) : console(c), story(s), blocks(table_of(s)) {}

std::vector<SceneList> every_scene_list(const Story& story) {
    std::vector<SceneList> lists{engine_blocks};
    for (const Destination& destination : story.destinations) lists.push_back(destination.scenes);
    for (SceneList list : story.other_scenes) lists.push_back(list);
    return lists;
}

std::vector<int> numbers_defined_twice(std::span<const SceneList> lists) {
    std::vector<int> numbers;
    for (SceneList list : lists)
        for (const SceneBlock& block : list) numbers.push_back(block.number);
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> twice;
    // Sorting puts equal numbers side by side: in 3, 5, 5, 5 the second 5 is recorded and the
    // third skipped, because `twice` already ends in 5.
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] == numbers[i - 1] && (twice.empty() || twice.back() != numbers[i])) twice.push_back(numbers[i]);
    return twice;
}

bool has_block(const Game& game, int scene) { return find(game, static_cast<float>(scene)) != nullptr; }

TurnEnd run_scene(Game& game) {
    float scene = game.state.scene;
    // Matches a destination's first scene only, so its later scenes run without the guard.
    if (const Destination* destination = destination_at(game.story, scene)) {
        if (auto refused = entry_guard(game, *destination)) return *refused;
    } else if (scene == HOME_SCENE) {
        if (auto completed = trip_completion(game)) return *completed;
    }
    SceneFunction block = find(game, scene);
    if (block == nullptr) {
        illegal_function_call(game.console);
        return next_turn_unscored(game);
    }
    return block(game);
}

}  // namespace matka
