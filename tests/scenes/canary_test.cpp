// The Canary Islands as a player meets them: the 20-point gate, the shop,
// the pistol bought when tempted, and the gym.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {

struct GateCase {
    float points;  // when scene 9 runs, the menu pick's point included
    const char* typed;
    float next_scene;
    float points_after;
};

constexpr GateCase gate_cases[] = {
    {0, "\n", MENU_SCENE, -1},
    {19, "\n", MENU_SCENE, 18},
    {19.5f, "\n", MENU_SCENE, 18.5f},
    {20, "2\n", 29, 21},
    {57, "3\n", 30, 58},
};

TEST(Canary, TheGateOpensAtTwentyPoints) {
    for (const GateCase& c : gate_cases) {
        SCOPED_TRACE(::testing::Message() << "points " << c.points);
        TestGame t;
        t.state.points = c.points;
        run_on_marked_area(t, 9, c.typed);
        EXPECT_EQ(t.state.scene, c.next_scene);
        EXPECT_EQ(t.state.points, c.points_after);
        if (c.next_scene == MENU_SCENE) {
        } else {
        }
    }
}

TEST(Canary, AsTheFirstPickOfAGameTheHolidayIsRefused) {
    TestGame t;
    t.play("9\n\n");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 0);
    EXPECT_FALSE(t.headless.console.finished);
}

TEST(Canary, ADoneHolidayIsRefusedByItsGuardBeforeTheGate) {
    TestGame t;
    t.state.scene = 9;
    t.state.points = 5;
    t.state.visited_canary = 1;
    t.turn("\n");
    EXPECT_EQ(t.row(11), "?");
    EXPECT_EQ(t.state.points, 4);
}

// An answer and whether the player holds the pistol after it.
struct ShopAnswer {
    Answer answer;
    float has_pistol;
};

// Each option, a number between options (the same scene again: scene 52
// sells the pistol again, 10 points more), numbers outside (a restart).
// Only scene 52 gives the pistol, and a death keeps it.
constexpr ShopAnswer answers[] = {
    {{9, "1", 28, 1}, 0},
    {{9, "2", 29, 1}, 0},
    {{9, "3", 30, 1}, 0},
    {{9, "1.5", 9, 1}, 0},
    {{9, "0", RESTARTS}, 0},
    {{9, "4", RESTARTS}, 0},
    {{28, "", GAME_OVER_SCENE, 0}, 0},
    {{29, "1", 52, 1}, 0},
    {{29, "2", 53, 1}, 0},
    {{29, "1.5", 29, 1}, 0},
    {{29, "0", RESTARTS}, 0},
    {{29, "3", RESTARTS}, 0},
    {{30, "", GAME_OVER_SCENE, 0}, 0},
    {{52, "1", 74, 11}, 1},
    {{52, "2", 75, 11}, 1},
    {{52, "1.5", 52, 11}, 1},
    {{52, "0", RESTARTS}, 0},
    {{52, "2.5", RESTARTS}, 0},
    {{53, "", GAME_OVER_SCENE, 0}, 0},
    {{74, "", GAME_OVER_SCENE, 0}, 0},
    {{75, "1", 20, 1}, 0},
    {{75, "2", 91, 1}, 0},
    {{75, "1.5", 75, 1}, 0},
    {{75, "-1", RESTARTS}, 0},
    {{75, "3", RESTARTS}, 0},
    {{91, "", MENU_SCENE, 1}, 0},
};

TEST(Canary, EachAnswerLeadsWhereItShould) {
    for (const ShopAnswer& row : answers) {
        TestGame t;
        check_answer(t, row.answer);
        EXPECT_EQ(t.state.has_pistol, row.has_pistol)
            << "scene " << row.answer.scene << ", typed \"" << row.answer.typed << "\"";
    }
}

TEST(Canary, BuyingThePistolShowsItsLinesAndTheNewScoreNextTurn) {
    TestGame t;
    t.state.points = 30;
    run_on_marked_area(t, 52, "1.5\n");
    t.turn("2\n");  // shown again: sold again
    EXPECT_EQ(t.row(8), "         Pisteitä: 41");
    EXPECT_EQ(t.state.points, 52);
    EXPECT_EQ(t.state.scene, 75);
}

TEST(Canary, WorkAfterTheGymChoiceIsTheDeathByHunger) {
    TestGame t;
    t.state.scene = 75;
    t.turn("1\n");
    t.turn("\n");
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
}

}  // namespace
}  // namespace matka
