#include "game/dispatch.h"

#include <array>

#include "console/screen.h"
#include "game/end_of_game.h"
#include "game/menu.h"
#include "scenes/scenes.h"

namespace matka {

namespace {

constexpr int TABLE_SIZE = GAME_OVER_SCENE + 1;

struct SceneTable {
    std::array<SceneFunction, TABLE_SIZE> blocks{};

    SceneTable() {
        blocks[MENU_SCENE] = destination_menu;
        blocks[GAME_OVER_SCENE] = game_over;
        for (SceneList list : {africa_scenes(), usa_scenes(), england_scenes(), sweden_scenes(), japan_scenes(),
                               mexico_scenes(), sahara_scenes(), timbuktu_scenes(), canary_scenes(),
                               home_scenes(), school_scenes()})
            for (const SceneBlock& block : list) blocks[static_cast<std::size_t>(block.number)] = block.run;
    }

    SceneFunction find(float scene) const {
        // Exact: a stored scene number is always a whole number in the table.
        int number = static_cast<int>(scene);
        if (scene < 0 || scene >= TABLE_SIZE || static_cast<float>(number) != scene) return nullptr;
        return blocks[static_cast<std::size_t>(number)];
    }
};

const SceneTable& table() {
    static const SceneTable instance;
    return instance;
}

}  // namespace

bool has_block(int scene) { return table().find(static_cast<float>(scene)) != nullptr; }

TurnEnd run_scene(Game& game) {
    float scene = game.state.scene;
    if (scene >= 1 && scene <= 9) {
        if (auto refused = entry_guard(game, static_cast<int>(scene))) return *refused;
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
