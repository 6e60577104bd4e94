// The nine destinations that can be done, in menu order, each once: its menu
// number, its visited flag, the words of its entry guard and its blocks. The
// entry guards, the completion test at home and the dispatch all read this
// table. Home (10) is a menu number too but none of these: it is never done
// and never refused.
#pragma once

#include <array>

#include "console/text.h"
#include "game/game_state.h"
#include "scenes/scenes.h"

namespace matka {

struct Destination {
    int number;                 // in the menu, and the scene of its first block
    float GameState::*visited;  // 1 once its success scene has run
    Text refusal;               // the entry guard's words once it is done
    SceneList (*scenes)();      // its blocks, the first one numbered `number`
};

inline constexpr std::array<Destination, 9> DESTINATIONS = {{
    {1, &GameState::visited_africa, " Olet jo käynyt Afrikassa.Et voi mennä sinne enää.", africa_scenes},
    {2, &GameState::visited_usa, " Sä oot käyny jo Usa:ssa.Kotia siitä!", usa_scenes},
    {3, &GameState::visited_england, " Englannissa on käyty jo. Et voi mennä sinne enää.", england_scenes},
    {4, &GameState::visited_sweden, " Haluaisitko Ruotsiin uudestaan?Sä oot kumma.Mutta et pääse sinne!",
     sweden_scenes},
    {5, &GameState::visited_japan, "Japanissa ollaan jo käyty. Valitse jokin muu kohde.", japan_scenes},
    {6, &GameState::visited_mexico, " Kuka nyt mexicoon uudelleen haluaisi ammuttavaksi?Et pääse.", mexico_scenes},
    {7, &GameState::visited_sahara, " Olet jo käynyt kaffilla saharassa. Kotiin!!!", sahara_scenes},
    {8, &GameState::visited_timbuktu, "Oot jo ollu timbuktussa. Et voi mennä sinne enää.", timbuktu_scenes},
    {9, &GameState::visited_canary, " Et pääse kanarian saarille enää.Ehkä seuraavassa pelissä...", canary_scenes},
}};

// The destination whose first block is `scene`, or nullptr.
constexpr const Destination* destination_at(float scene) {
    for (const Destination& destination : DESTINATIONS)
        if (scene == static_cast<float>(destination.number)) return &destination;
    return nullptr;
}

// The completion test: every destination done.
constexpr bool all_destinations_done(const GameState& state) {
    for (const Destination& destination : DESTINATIONS)
        if (state.*destination.visited != 1) return false;
    return true;
}

}  // namespace matka
