// Timbuktu as a player meets it: the passport, the doctor, no medicine.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {


// Every prompt offers 1 to 3. The suicide of scene 8 goes straight to game
// over: no text of its own and no point.
constexpr Answer answers[] = {
    {8, "1", 50, 1},
    {8, "2", 51, 1},
    {8, "3", GAME_OVER_SCENE, 0},
    {8, "1.5", 8, 1},
    {8, "0", RESTARTS},
    {8, "4", RESTARTS},
    {50, "1", 71, 1},
    {50, "2", 72, 1},
    {50, "3", 73, 1},
    {50, "2.5", 50, 1},
    {50, "-2", RESTARTS},
    {50, "3.25", RESTARTS},
    {51, "", GAME_OVER_SCENE, 0},
    {71, "1", 88, 1},
    {71, "2", 89, 1},
    {71, "3", 90, 1},
    {71, "1.5", 71, 1},
    {71, "0", RESTARTS},
    {71, "4", RESTARTS},
    {72, "", GAME_OVER_SCENE, 0},
    {73, "", GAME_OVER_SCENE, 0},
    {88, "", GAME_OVER_SCENE, 0},
    {89, "", GAME_OVER_SCENE, 0},
    {90, "7", MENU_SCENE, 1},
};

TEST(Timbuktu, EachAnswerLeadsWhereItShould) {
    check_answers(answers);
}

}  // namespace
}  // namespace matka
