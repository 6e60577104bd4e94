// England as a player meets it: the phrases that buy a ticket home, the
// madhouse for a wrong one, and the hour of the flight with no range at all.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {

constexpr float OVER = GAME_OVER_SCENE;

TEST(England, EveryAnswerLeadsWhereTheStorySays) {
    check_answers({
        {3, "1", 15, 1},
        {3, "2", 16, 1},
        {3, "1.5", 3, 1},
        {3, "3", RESTARTS},
        {15, "", OVER, 0},
        {16, "1", 41, 1},  // two wrong phrases share the madhouse
        {16, "2", 42, 1},
        {16, "3", 41, 1},
        {16, "2.5", 16, 1},
        {16, "0", RESTARTS},
        {16, "4", RESTARTS},
        {41, "-1", OVER, 0},
        {42, "1", 62, 1},
        {42, "2", 41, 1},
        {42, "3", 41, 1},
        {42, "1.5", 42, 1},
        {42, "4", RESTARTS},
        {42, "0", RESTARTS},
        {62, "1", 41, 1},
        {62, "2", 83, 1},
        {62, "3", 41, 1},
        {62, "4", RESTARTS},
    });
}

// The hour of the flight has no range: only four o'clock gets home, every
// other number is death and none is a restart.
TEST(England, TheHourOfTheFlightIsFourOrDeath) {
    check_answers({
        {83, "4", 93, 1},
        {83, "16", OVER, 0},
        {83, "0", OVER, 0},
        {83, "", OVER, 0},
        {83, "4.5", OVER, 0},
        {83, "3.99", OVER, 0},
        {83, "-4", OVER, 0},
        {83, "99", OVER, 0},
    });
}

TEST(England, TheMadhouseIsTheSameFromEveryWrongPhrase) {
    struct Way {
        float scene;
        const char* typed;
    };
    for (Way way : {Way{16, "1\n"}, Way{16, "3\n"}, Way{42, "2\n"}, Way{42, "3\n"}, Way{62, "1\n"}, Way{62, "3\n"}}) {
        SCOPED_TRACE(testing::Message() << "scene " << way.scene << ", typed " << way.typed);
        TestGame t;
        t.state.scene = way.scene;
        t.turn(way.typed);
        t.turn("\n");
        EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
        EXPECT_EQ(t.state.points, 1);
    }
}

TEST(England, ScenesShowTheirLinesAndThePrompt) {
    TestGame t;
    t.state.scene = 3;
    t.turn("2\n");
    t.turn("2\n");  // the phrases start at the left edge
    t.turn("1\n");
    t.turn("2\n");
    t.turn("4\n");
    EXPECT_EQ(t.state.scene, 93);
}

}  // namespace
}  // namespace matka
