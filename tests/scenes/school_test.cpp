// School as a player meets it: the whole quiz passed, every question's right,
// wrong and out-of-range answers, the word answers taken exactly as typed,
// the wrong-answer death, and the refusal once the certificate is held.
#include <gtest/gtest.h>

#include <string_view>

#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {

constexpr float WRONG = WRONG_ANSWER_SCENE;

TEST(School, TheWholeQuizPassedEarnsThirteenPointsAndTheCertificate) {
    TestGame t;
    t.state.scene = HOME_SCENE;
    t.play("3\n2\n3\n2\n1\n3\n6\nolette laulaneet\nlukien\ntuoleitta\n1\n198500\n165\n\n");
    EXPECT_EQ(t.state.has_school_certificate, 1);
    EXPECT_EQ(t.state.scene, HOME_SCENE);
    EXPECT_EQ(t.state.points, 1 + 13);  // the home menu's turn, then scenes 33 to 102
    EXPECT_EQ(t.state.answer_text.bytes(), "tuoleitta");

    // With the certificate school turns the player away; with the home menu's
    // turn that adds one point.
    t.turn("3\n");
    t.turn("\n");
    EXPECT_EQ(t.state.scene, HOME_SCENE);
    EXPECT_EQ(t.state.points, 15);
    EXPECT_EQ(t.state.has_school_certificate, 1);
}

TEST(School, TheAllUpperCaseWordsPassToo) {
    TestGame t;
    t.state.scene = 96;
    t.play("OLETTE LAULANEET\nLUKIEN\nTUOLEITTA\n");
    EXPECT_EQ(t.state.scene, 99);
    EXPECT_EQ(t.state.answer_text.bytes(), "TUOLEITTA");
}

// Every answer that does not restart earns its point, a wrong one too.
TEST(School, EveryNumberAnswerLeadsWhereTheQuizSays) {
    check_answers({
        // Option tests first: a number in range that is no option asks again.
        {33, "2", 56, 1},
        {33, "1", WRONG, 1},
        {33, "3", WRONG, 1},
        {33, "2.5", 33, 1},
        {33, "0", RESTARTS},
        {33, "-1", RESTARTS},
        {33, "4", RESTARTS},
        {33, "3.5", RESTARTS},
        {56, "3", 78, 1},
        {56, "1", WRONG, 1},
        {56, "2", WRONG, 1},
        {56, "4", WRONG, 1},
        {56, "5", WRONG, 1},
        {56, "3.5", 56, 1},
        {56, "0", RESTARTS},
        {56, "6", RESTARTS},
        {78, "2", 92, 1},
        {78, "1", WRONG, 1},
        {78, "3", WRONG, 1},
        {78, "4", WRONG, 1},
        {78, "5", WRONG, 1},
        {78, "2.5", 78, 1},
        {78, "0", RESTARTS},
        {78, "6", RESTARTS},
        // Range test first: inside it, only the right number leads on.
        {92, "1", 94, 1},
        {92, "2", WRONG, 1},
        {92, "5", WRONG, 1},
        {92, "1.5", WRONG, 1},
        {92, "0", RESTARTS},
        {92, "6", RESTARTS},
        {92, "5.5", RESTARTS},
        {94, "3", 95, 1},
        {94, "1", WRONG, 1},
        {94, "2.5", WRONG, 1},
        {94, "0", RESTARTS},
        {94, "4", RESTARTS},
        {95, "6", 96, 1},
        {95, "0", WRONG, 1},  // 0 is a digit
        {95, "9", WRONG, 1},
        {95, "6.5", WRONG, 1},
        {95, "-1", RESTARTS},
        {95, "10", RESTARTS},
        {99, "1", 100, 1},
        {99, "2", WRONG, 1},
        {99, "3", WRONG, 1},
        {99, "0", RESTARTS},
        {99, "4", RESTARTS},
        {100, "198500", 101, 1},
        {100, "198501", WRONG, 1},
        {100, "1", WRONG, 1},
        {100, "1e30", WRONG, 1},  // no upper bound
        {100, "0.5", RESTARTS},
        {100, "0", RESTARTS},
        {101, "165", 102, 1},
        {101, "165.5", WRONG, 1},
        {101, "1000000", WRONG, 1},
        {101, "0", RESTARTS},
        {101, "-165", RESTARTS},
    });
}

TEST(School, WordAnswersAreTakenExactlyAsTyped) {
    check_answers({
        {96, "olette laulaneet", 97, 1},
        {96, "OLETTE LAULANEET", 97, 1},
        {96, "  olette laulaneet  ", 97, 1},  // the read drops the blanks around it
        {96, "Olette laulaneet", WRONG, 1},
        {96, "olette  laulaneet", WRONG, 1},
        {96, "", WRONG, 1},
        {97, "lukien", 98, 1},
        {97, "LUKIEN", 98, 1},
        {97, "Lukien", WRONG, 1},
        {97, "lukein", WRONG, 1},
        {98, "tuoleitta", 99, 1},
        {98, "TUOLEITTA", 99, 1},
        {98, "Tuoleitta", WRONG, 1},
        {98, "tuolitta", WRONG, 1},
    });
}

TEST(School, AWordIsTypedAtAPlainPrompt) {
    TestGame t;
    t.state.scene = 97;
    t.turn("lukien\n");
    EXPECT_EQ(t.state.answer_text.bytes(), "lukien");
}

TEST(School, AWrongAnswerIsADeath) {
    TestGame t;
    t.state.scene = 92;
    t.state.points = 5;
    t.turn("2\n");
    t.turn("\n");
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
    EXPECT_EQ(t.state.points, 6);  // the wrong answer's point, none for the death
    t.turn("\n");
}

TEST(School, ARestartTakesTheCertificate) {
    TestGame t;
    t.state.has_school_certificate = 1;
    t.state.scene = HOME_SCENE;
    t.turn("9\n\n");
    EXPECT_EQ(t.state.has_school_certificate, 0);
    t.state.scene = HOME_SCENE;
    t.turn("3\n");
    t.turn("");
}

}  // namespace
}  // namespace matka
