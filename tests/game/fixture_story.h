// A small story for the engine's own tests: three destinations, each done by
// one answer or died in by another, and a home with a deadly choice. The
// engine's rules (turns, points, refusals, the completion, the records and
// the replay menu) are the same whatever story it plays; the trip itself is
// tested by its golden record.
#pragma once

#include <array>

#include "game/script.h"
#include "game/story.h"

namespace matka {

namespace fixture_detail {

// A destination's one scene: 1 succeeds, 2 goes home, 3 dies.
template <int number, int done_scene, int death_scene>
TurnEnd destination_scene(Game& g) {
    say(g, {" A fixture destination.", "", " 1. Done", " 2. Home", " 3. Die"});
    return choose(g, {{1, done_scene}, {2, HOME_SCENE}, {3, death_scene}});
}

inline TurnEnd death(Game& g) {
    say(g, {" A fixture death."});
    return die(g);
}

constexpr SceneBlock first[] = {{1, destination_scene<1, 11, 12>},
                                {11, [](Game& g) { return destination_done(g, &GameState::visited_africa); }},
                                {12, death}};
constexpr SceneBlock second[] = {{2, destination_scene<2, 21, 22>},
                                 {21, [](Game& g) { return destination_done(g, &GameState::visited_usa); }},
                                 {22, death}};
constexpr SceneBlock third[] = {{3, destination_scene<3, 31, 32>},
                                {31, [](Game& g) { return destination_done(g, &GameState::visited_england); }},
                                {32, death}};
// Home: 5 goes back to the menu, 6 dies at once, the rest stay home.
constexpr SceneBlock home[] = {{HOME_SCENE, [](Game& g) {
                                    say(g, {" A fixture home."});
                                    return choose(g, {{5, MENU_SCENE}, {6, GAME_OVER_SCENE}});
                                }}};

inline constexpr std::array<Destination, 3> destinations = {{
    {1, &GameState::visited_africa, " First done.", first},
    {2, &GameState::visited_usa, " Second done.", second},
    {3, &GameState::visited_england, " Third done.", third},
}};
inline constexpr std::array<SceneList, 1> other_scenes = {home};

}  // namespace fixture_detail

inline const Story& fixture_story() {
    static const Story story{fixture_detail::destinations, fixture_detail::other_scenes};
    return story;
}

}  // namespace matka
