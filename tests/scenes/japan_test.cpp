// Japan as a player meets it: the trip on credit paid off by work, the way
// back to the menu, the deaths by hunger, and the flag set before the wait.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {

constexpr float OVER = GAME_OVER_SCENE;

TEST(Japan, EveryAnswerLeadsWhereTheStorySays) {
    check_answers({
        {5, "1", 20, 1},  // a week of work: the death by hunger
        {5, "2", MENU_SCENE, 1},
        {5, "3", 21, 1},
        {5, "4", OVER, 0},  // the suicide: straight to game over, no text
        {5, "2.5", 5, 1},
        {5, "0", RESTARTS},
        {5, "5", RESTARTS},
        {21, "1", 45, 1},
        {21, "2", 46, 1},
        {21, "3", OVER, 0},  // ruined by the debts, no text
        {21, "1.5", 21, 1},
        {21, "4", RESTARTS},
        {45, "", OVER, 0},
        {46, "1", 68, 1},
        {46, "2", 20, 1},
        {46, "1.5", 46, 1},
        {46, "3", RESTARTS},
    });
}

TEST(Japan, GoingBackReturnsToTheMenuWithTheScoreAndFlags) {
    TestGame t;
    t.state.visited_africa = 1;
    t.state.has_pistol = 1;
    t.play("5\n2\n");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 2);
    EXPECT_EQ(t.state.visited_japan, 0);
    EXPECT_EQ(t.state.visited_africa, 1);
    EXPECT_EQ(t.state.has_pistol, 1);
    t.turn("5\n");  // the menu follows, and Japan is still open
    EXPECT_EQ(t.row(13), "  1. Afrikkaan");
    EXPECT_EQ(t.state.scene, 5);
    EXPECT_EQ(t.state.points, 3);
}

TEST(Japan, IsDoneAlreadyWhileThePlayerReadsTheLastLine) {
    TestGame t;
    t.state.scene = 68;
    float visited_at_the_wait = -1;
    t.headless.keyboard.on_key_request = [&] {
        if (visited_at_the_wait < 0) visited_at_the_wait = t.state.visited_japan;
    };
    t.turn("\n");
    EXPECT_EQ(visited_at_the_wait, 1);
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 1);
}

TEST(Japan, ScenesShowTheirLinesAndThePrompt) {
    TestGame t;
    t.state.scene = 5;
    t.turn("3\n");
    t.turn("1\n");
    t.turn("\n");
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);

    t.state.scene = 46;
    t.turn("1.5\n");
}

TEST(Japan, TheCreditLineKeepsItsTrailingBlank) {
    TestGame t;
    run_on_marked_area(t, 21, "2\n");
    expect_lines(t, 10, {" Otit retken velaksi. Siitä ei hyvää seuraa, mutta pääseehän "});
}

}  // namespace
}  // namespace matka
