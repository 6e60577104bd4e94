// The Sahara as a player meets it: one road of four right answers, and a
// death behind every other one.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {


// Every prompt of the desert offers 1 to 3: each option, a number between
// (the same scene again, one point), and numbers outside (a restart).
constexpr Answer answers[] = {
    {7, "1", 25, 1},
    {7, "2", 26, 1},
    {7, "3", 27, 1},
    {7, "1.5", 7, 1},
    {7, "0", RESTARTS},
    {7, "4", RESTARTS},
    {25, "", GAME_OVER_SCENE, 0},
    {26, "", GAME_OVER_SCENE, 0},
    {27, "1", 47, 1},
    {27, "2", 48, 1},
    {27, "3", 49, 1},
    {27, "2.5", 27, 1},
    {27, "-1", RESTARTS},
    {27, "3.5", RESTARTS},
    {47, "", GAME_OVER_SCENE, 0},
    {48, "", GAME_OVER_SCENE, 0},
    {49, "1", 69, 1},
    {49, "2", 70, 1},
    {49, "3", 69, 1},
    {49, "1.5", 49, 1},
    {49, "0", RESTARTS},
    {49, "4", RESTARTS},
    {69, "", GAME_OVER_SCENE, 0},
    {70, "1", 85, 1},
    {70, "2", 86, 1},
    {70, "3", 87, 1},
    {70, "1.5", 70, 1},
    {70, "0", RESTARTS},
    {70, "4", RESTARTS},
    {85, "-5", MENU_SCENE, 1},
    {86, "", GAME_OVER_SCENE, 0},
    {87, "", GAME_OVER_SCENE, 0},
};

TEST(Sahara, EachAnswerLeadsWhereItShould) {
    check_answers(answers);
}

TEST(Sahara, TooLittleWaterEndsTheSameWayFromBothAnswers) {
    for (const char* typed : {"1\n\n", "2\n\n"}) {
        SCOPED_TRACE(typed);
        TestGame t;
        t.state.scene = 7;
        t.turn(typed);
        run_on_marked_area(t, t.state.scene, "\n");
        EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
    }
}

}  // namespace
}  // namespace matka
