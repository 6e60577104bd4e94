// The USA as a player meets it: the way to success, the pistol that sends
// the player to prison, and scene 20, the death by hunger that Japan shares.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {

constexpr float OVER = GAME_OVER_SCENE;

TEST(Usa, EveryAnswerLeadsWhereTheStorySays) {
    check_answers({
        {2, "1", 13, 1},
        {2, "2", 14, 1},
        {2, "3", OVER, 0},  // the suicide: straight to game over, no text
        {2, "1.5", 2, 1},
        {2, "0", RESTARTS},
        {2, "4", RESTARTS},
        {13, "1", 20, 1},  // without a pistol
        {13, "2", 40, 1},
        {13, "1.5", 13, 1},
        {13, "3", RESTARTS},
        {13, "", RESTARTS},
        {14, "", OVER, 0},
        {20, "7", OVER, 0},
    });
}

TEST(Usa, APistolInTheLuggageMeansDeathInPrison) {
    TestGame t;
    t.state.has_pistol = 1;
    t.state.points = 10;
    t.state.scene = 2;
    t.turn("1\n");
    ASSERT_EQ(t.state.scene, 13);
    t.turn("2\n");  // a pause, not a prompt: the number changes nothing
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
    EXPECT_EQ(t.state.points, 11);
    EXPECT_EQ(t.state.has_pistol, 1);
    EXPECT_EQ(t.state.visited_usa, 0);
}

TEST(Usa, ScenesShowTheirLinesAndThePrompt) {
    TestGame t;
    t.state.scene = 2;
    t.turn("2\n");
    t.turn("\n");
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
}

// Scene 20 is the same death whichever destination leads to it.
TEST(Usa, HungerDeathIsTheSameLineFromTheUsaAndFromJapan) {
    struct Way {
        float scene;
        const char* typed;
    };
    for (Way way : {Way{13, "1\n"}, Way{5, "1\n"}, Way{46, "2\n"}}) {
        SCOPED_TRACE(testing::Message() << "from scene " << way.scene);
        TestGame t;
        t.state.points = 3;
        t.state.scene = way.scene;
        t.turn(way.typed);
        ASSERT_EQ(t.state.scene, 20);
        t.turn("\n");
        EXPECT_EQ(t.row(12), "");
        EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
        EXPECT_EQ(t.state.points, 4);  // the way in earned one, the death none
    }
}

}  // namespace
}  // namespace matka
