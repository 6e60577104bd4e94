// Home as a player meets it: the home menu, the road of lazing with its one
// way back alive and its refusal, the deaths, and the way back to travelling.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {

constexpr float OVER = GAME_OVER_SCENE;
constexpr float HOME = HOME_SCENE;

// Home reads and sets the lazing flag, so the answers keep this one instead:
// with only the Canary Islands visited the trip is still on.
void check_home_answers(std::initializer_list<Answer> answers) {
    check_answers(answers, nullptr, &GameState::visited_canary);
}

TEST(Home, EveryAnswerLeadsWhereTheStorySays) {
    check_home_answers({
        {HOME, "1", 31, 1},
        {HOME, "2", 32, 1},
        {HOME, "3", 33, 1},
        {HOME, "4", 34, 1},
        {HOME, "5", MENU_SCENE, -1},  // back to travelling: the menu's point taken back
        {HOME, "6", OVER, 0},         // the pills: straight to game over, no point
        {HOME, "5.5", HOME, 1},       // no option: home again
        {HOME, "0", RESTARTS},
        {HOME, "-1", RESTARTS},
        {HOME, "6.5", RESTARTS},
        {HOME, "7", RESTARTS},
        {31, "1", 54, 1},
        {31, "2", 54, 1},
        {31, "3", 55, 1},
        {31, "2.5", 31, 1},
        {31, "0", RESTARTS},
        {31, "4", RESTARTS},
        {32, "7", OVER, 0},  // a pause: any number will do
        {34, "0", OVER, 0},
        {54, "1", 76, 1},
        {54, "2", 77, 1},
        {54, "1.5", 54, 1},
        {54, "0", RESTARTS},
        {54, "3", RESTARTS},
        {55, "-5", HOME, 1},
        {76, "1", OVER, 0},
        {77, "1", OVER, 0},
    });
}

TEST(Home, BackToTravellingLeavesTheScoreAsBeforeTheMenuPick) {
    TestGame t;
    t.state.points = 3;
    t.turn("10\n");
    EXPECT_EQ(t.state.points, 4);
    t.turn("5\n");
    EXPECT_EQ(t.state.points, 3);
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    t.turn("");
    EXPECT_EQ(t.row(8), "         Pisteitä: 3");
}

TEST(Home, LazingReturnsHomeAliveOnceAGame) {
    TestGame t;
    t.turn("10\n");
    t.turn("1\n");
    t.turn("3\n");
    t.turn("\n");
    EXPECT_EQ(t.state.scene, HOME_SCENE);
    EXPECT_EQ(t.state.has_lazed, 1);
    EXPECT_EQ(t.state.points, 4);  // the menu pick, then home option 1, scene 31 and scene 55

    // A second week of lazing is refused; with its menu turn it adds one point.
    t.turn("1\n");
    t.turn("\n");
    EXPECT_EQ(t.state.scene, HOME_SCENE);
    EXPECT_EQ(t.state.points, 5);

    // A restart forgets it.
    t.turn("0\n\n");
    EXPECT_EQ(t.state.has_lazed, 0);
}

TEST(Home, WithEveryDestinationDoneTheTripEndsInsteadOfTheMenu) {
    TestGame t;
    every_destination_done(t.state);
    t.turn("10\n");
    t.turn("\n");
    EXPECT_EQ(t.row(12), "?");
    EXPECT_EQ(t.state.game_completed, 1);
    EXPECT_EQ(t.state.points, 1);
}

}  // namespace
}  // namespace matka
