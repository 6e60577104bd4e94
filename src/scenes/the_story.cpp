#include "scenes/the_story.h"

#include <array>

#include "scenes/scenes.h"

namespace matka {

const Story& the_story() {
    // The nine destinations that can be done, in menu order, each once. The
    // entry guards, the completion test at home and the dispatch all read
    // this table.
    static const std::array<Destination, 9> destinations = {{
        {1, &GameState::visited_africa, " Olet jo käynyt Afrikassa.Et voi mennä sinne enää.", africa_scenes()},
        {2, &GameState::visited_usa, " Sä oot käyny jo Usa:ssa.Kotia siitä!", usa_scenes()},
        {3, &GameState::visited_england, " Englannissa on käyty jo. Et voi mennä sinne enää.", england_scenes()},
        {4, &GameState::visited_sweden, " Haluaisitko Ruotsiin uudestaan?Sä oot kumma.Mutta et pääse sinne!",
         sweden_scenes()},
        {5, &GameState::visited_japan, "Japanissa ollaan jo käyty. Valitse jokin muu kohde.", japan_scenes()},
        {6, &GameState::visited_mexico, " Kuka nyt mexicoon uudelleen haluaisi ammuttavaksi?Et pääse.",
         mexico_scenes()},
        {7, &GameState::visited_sahara, " Olet jo käynyt kaffilla saharassa. Kotiin!!!", sahara_scenes()},
        {8, &GameState::visited_timbuktu, "Oot jo ollu timbuktussa. Et voi mennä sinne enää.", timbuktu_scenes()},
        {9, &GameState::visited_canary, " Et pääse kanarian saarille enää.Ehkä seuraavassa pelissä...",
         canary_scenes()},
    }};
    static const std::array<SceneList, 2> other_scenes = {home_scenes(), school_scenes()};
    static const Story story{destinations, other_scenes};
    return story;
}

}  // namespace matka
