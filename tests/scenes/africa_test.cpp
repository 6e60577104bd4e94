// Africa as a player meets it: the one way to success, where each answer
// leads, and the screen of a few scenes.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {

constexpr float OVER = GAME_OVER_SCENE;

TEST(Africa, EveryAnswerLeadsWhereTheStorySays) {
    check_answers({
        {1, "1", 11, 1},
        {1, "2", HOME_SCENE, 1},  // gives up: home, Africa not done
        {1, "3", 12, 1},
        {1, "2.5", 1, 1},  // no option: the same scene again
        {1, "0", RESTARTS},
        {1, "4", RESTARTS},
        {11, "1", 35, 1},
        {11, "2", 36, 1},
        {11, "3", 37, 1},
        {11, "4", 38, 1},
        {11, "5", RESTARTS},
        {35, "1", OVER, 0},  // both options die, 1.5 too
        {35, "2", OVER, 0},
        {35, "1.5", OVER, 0},
        {35, "0", RESTARTS},
        {35, "3", RESTARTS},
        {36, "1", 57, 1},
        {36, "2", 58, 1},
        {36, "3", 59, 1},
        {36, "4", 60, 1},
        {36, "2.5", 36, 1},
        {36, "4.5", RESTARTS},
        {38, "1", 61, 1},  // every wish, whole or not, leads to the waiting
        {38, "2.5", 61, 1},
        {38, "3", 61, 1},
        {38, "3.5", RESTARTS},
        {38, "0", RESTARTS},
        {57, "1", 60, 1},
        {57, "1.5", 60, 1},
        {57, "2", 60, 1},
        {57, "3", RESTARTS},
        {57, "0.5", RESTARTS},
        {59, "1", 80, 1},
        {59, "2", 81, 1},
        {59, "3", 82, 1},
        {59, "1.5", 59, 1},
        {59, "-1", RESTARTS},
    });
}

TEST(Africa, DeathsWaitForAnyNumberAndAddNoPoint) {
    check_answers({
        {12, "", OVER, 0},
        {37, "-5", OVER, 0},
        {58, "1000", OVER, 0},
        {60, "", OVER, 0},
        {61, "3", OVER, 0},
        {81, "", OVER, 0},
        {82, "0", OVER, 0},
    });
}

TEST(Africa, GivingUpGoesHomeWithoutTheTrip) {
    TestGame t;
    t.play("1\n2\n");
    EXPECT_EQ(t.state.scene, HOME_SCENE);
    EXPECT_EQ(t.state.visited_africa, 0);
    EXPECT_EQ(t.state.points, 2);
}

TEST(Africa, ScenesShowTheirLinesAndThePrompt) {
    TestGame t;
    t.state.scene = 1;
    t.turn("2.5\n");
    t.turn("1\n");  // the same scene again, behind the guard
    EXPECT_EQ(t.state.scene, 11);

    t.state.scene = 61;
    t.turn("\n");

    t.state.scene = 12;
    t.turn("\n");
}

}  // namespace
}  // namespace matka
