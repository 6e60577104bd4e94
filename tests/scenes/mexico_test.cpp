// Mexico as a player meets it: the pistol guard, the three departures, the
// start over that keeps the destinations done.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {

TEST(Mexico, WithoutAPistolTheGuardSendsThePlayerBackWithTheScoreAsItWas) {
    TestGame t;
    t.state.points = 5;
    t.turn("6\n");
    EXPECT_EQ(t.state.points, 6);
    run_on_marked_area(t, 6, "\n");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 5);
}

TEST(Mexico, ADoneMexicoIsRefusedByItsGuardBeforeThePistolIsAskedFor) {
    TestGame t;
    t.state.scene = 6;
    t.state.points = 5;
    t.state.visited_mexico = 1;
    t.turn("\n");
    EXPECT_EQ(t.row(11), "?");
    EXPECT_EQ(t.state.points, 4);
}


// Every answer that can go wrong, with a pistol held: a number in range that
// is no option shows the scene again (entry guard and pistol guard included)
// after one point; a number outside restarts the game.
constexpr Answer answers[] = {
    {6, "1", 22, 1},
    {6, "2", 23, 1},
    {6, "3", 24, 1},
    {6, "1.5", 6, 1},
    {6, "2.5", 6, 1},
    {6, "0", RESTARTS},
    {6, "-1", RESTARTS},
    {6, "3.5", RESTARTS},
    {6, "4", RESTARTS},
    {22, "", GAME_OVER_SCENE, 0},
    {22, "-5", GAME_OVER_SCENE, 0},
    {23, "", MENU_SCENE, 1 - ANSWER_START_POINTS},  // a start over, not a restart: one point left
    {24, "1000", MENU_SCENE, 1},
};

TEST(Mexico, EachAnswerLeadsWhereItShould) {
    check_answers(answers, [](GameState& state) { state.has_pistol = 1; });
}

TEST(Mexico, TheMineKillsWithItsOwnWords) {
    TestGame t;
    run_on_marked_area(t, 22, "\n");
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
}

TEST(Mexico, StartingOverKeepsTheDestinationsDoneAndShowsOnePoint) {
    TestGame t;
    t.state.scene = 6;
    t.state.points = 40;
    t.state.has_pistol = 1;
    t.state.visited_africa = 1;
    t.state.visited_canary = 1;
    t.state.has_school_certificate = 1;
    t.state.has_lazed = 1;
    t.turn("2\n");
    t.turn("\n");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 1);
    EXPECT_EQ(t.state.has_pistol, 0);
    EXPECT_EQ(t.state.visited_africa, 1);
    EXPECT_EQ(t.state.visited_canary, 1);
    EXPECT_EQ(t.state.has_school_certificate, 1);
    EXPECT_EQ(t.state.has_lazed, 1);

    t.turn("1\n");  // the menu, with the score of the start over
    EXPECT_EQ(t.row(8), "         Pisteitä: 1");
    t.turn("\n");
    EXPECT_EQ(t.state.points, 1);

    // The pistol cannot be bought again: Mexico stays shut for this game.
    t.play("6\n\n");
    EXPECT_EQ(t.state.points, 1);
    EXPECT_FALSE(t.headless.console.finished);
}

TEST(Mexico, MexicoIsDoneAndThePistolGoneWhileItsLastSceneWaits) {
    TestGame t;
    t.state.scene = 24;
    t.state.has_pistol = 1;
    GameState at_pause;
    bool waited = false;
    t.headless.keyboard.on_key_request = [&] {
        if (waited) return;
        waited = true;
        at_pause = t.state;
    };
    t.turn("\n");
    ASSERT_TRUE(waited);
    EXPECT_EQ(at_pause.visited_mexico, 1);
    EXPECT_EQ(at_pause.has_pistol, 0);
    EXPECT_EQ(at_pause.scene, MENU_SCENE);
}

}  // namespace
}  // namespace matka
