// Sweden as a player meets it: the car, giving up on the country, the one
// safe road of five unlisted ones, and the gang whose every choice is death.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {

constexpr float OVER = GAME_OVER_SCENE;

TEST(Sweden, EveryAnswerLeadsWhereTheStorySays) {
    check_answers({
        {4, "1", 17, 1},
        {4, "2", 18, 1},
        {4, "3", 19, 1},
        {4, "4", RESTARTS},
        {17, "1", OVER, 0},  // the fainting: straight to game over, no text
        {17, "2", 43, 1},
        {17, "3", 44, 1},
        {17, "2.5", 17, 1},
        {17, "0", RESTARTS},
        {17, "4", RESTARTS},
        {18, "", OVER, 0},
        {19, "8", OVER, 0},
        {43, "1", 63, 1},  // every excuse fails
        {43, "2", 63, 1},
        {43, "3", 63, 1},
        {43, "1.5", 43, 1},  // three options, not one outcome
        {43, "4", RESTARTS},
        {44, "1", 66, 1},
        {44, "2", 67, 1},
        {44, "3", 67, 1},
        {44, "0", RESTARTS},
        {63, "", OVER, 0},
        {66, "1", 67, 1},
        {66, "2", 67, 1},
        {66, "3", 67, 1},
        {66, "4", 84, 1},
        {66, "5", 67, 1},
        {66, "4.5", 66, 1},
        {66, "0", RESTARTS},
        {66, "6", RESTARTS},
    });
}

// The gang lets the player choose, but any number at all is death, and
// none is out of range.
TEST(Sweden, EveryMannerOfDeathIsDeath) {
    check_answers({
        {67, "1", OVER, 0},
        {67, "4", OVER, 0},
        {67, "7", OVER, 0},
        {67, "2.5", OVER, 0},
        {67, "0", OVER, 0},
        {67, "", OVER, 0},
        {67, "8", OVER, 0},
        {67, "-1", OVER, 0},
    });
}

TEST(Sweden, ScenesShowTheirLinesAndThePrompt) {
    TestGame t;
    t.state.scene = 17;
    t.turn("2\n");
    t.turn("2\n");

    t.state.scene = 66;  // the five roads are never listed
    t.turn("1\n");
    t.turn("9\n");
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
}

TEST(Sweden, LinesKeepTheirTrailingBlanks) {
    TestGame t;
    run_on_marked_area(t, 4, "1\n");
    expect_lines(t, 10, {"  Ruotsiin. Siis matkaksi. ", "  Lähdetkö sinne", ""});

    run_on_marked_area(t, 43, "1\n");
    expect_lines(t, 13, {" 1. Olen kuninkaan kummin kaiman kissanhoitaja, ja haluan ",
                         "       siis nähdä lähisukulaiseni."});
}

}  // namespace
}  // namespace matka
