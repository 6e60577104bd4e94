// School as a player meets it: the whole quiz passed, every question's right,
// wrong and out-of-range answers, the word answers taken exactly as typed,
// the wrong-answer death, and the refusal once the certificate is held.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "game_harness.h"

namespace matka {
namespace {

void expect_rows(const TestGame& t, int first_row, std::initializer_list<std::string_view> lines) {
    int row = first_row;
    for (std::string_view line : lines) {
        EXPECT_EQ(t.row(row), line) << "row " << row;
        ++row;
    }
}

constexpr float WRONG = WRONG_ANSWER_SCENE;
constexpr float RESTART = -1;  // the wrong-number restart

// One answer at one question and where it leads.
struct Answer {
    float scene;
    const char* typed;
    float next;
};

void check_answers(std::initializer_list<Answer> answers) {
    for (const Answer& a : answers) {
        SCOPED_TRACE(testing::Message() << "scene " << a.scene << ", typed \"" << a.typed << "\"");
        TestGame t;
        t.state.points = 10;
        t.state.visited_canary = 1;  // only a restart clears it
        t.state.scene = a.scene;
        t.turn(std::string(a.typed) + "\n\n");  // the answer, then the restart's pause
        ASSERT_FALSE(t.headless.console.finished);
        if (a.next == RESTART) {
            EXPECT_EQ(t.state.scene, MENU_SCENE);
            EXPECT_EQ(t.state.points, 0);
            EXPECT_EQ(t.state.visited_canary, 0);
        } else {
            // Every answer that does not restart earns its point, a wrong one too.
            EXPECT_EQ(t.state.scene, a.next);
            EXPECT_EQ(t.state.points, 11);
            EXPECT_EQ(t.state.visited_canary, 1);
        }
    }
}

TEST(School, TheWholeQuizPassedEarnsThirteenPointsAndTheCertificate) {
    TestGame t;
    t.state.scene = HOME_SCENE;
    t.play("3\n2\n3\n2\n1\n3\n6\nolette laulaneet\nlukien\ntuoleitta\n1\n198500\n165\n\n");
    expect_rows(t, 10, {" Nyt on koulut käyty. Saat päästötodistuksen. Heihei!", "?"});
    EXPECT_EQ(t.state.has_school_certificate, 1);
    EXPECT_EQ(t.state.scene, HOME_SCENE);
    EXPECT_EQ(t.state.points, 1 + 13);  // the home menu's turn, then scenes 33 to 102
    EXPECT_EQ(t.state.answer_text, "tuoleitta");

    // With the certificate school turns the player away; with the home menu's
    // turn that adds one point.
    t.turn("3\n");
    t.turn("\n");
    expect_rows(t, 10, {" Sinulla on jo koulutodistus.", " Et voi tulla enää tänne.", "?"});
    EXPECT_EQ(t.state.scene, HOME_SCENE);
    EXPECT_EQ(t.state.points, 15);
    EXPECT_EQ(t.state.has_school_certificate, 1);
}

TEST(School, TheAllUpperCaseWordsPassToo) {
    TestGame t;
    t.state.scene = 96;
    t.play("OLETTE LAULANEET\nLUKIEN\nTUOLEITTA\n");
    EXPECT_EQ(t.state.scene, 99);
    EXPECT_EQ(t.state.answer_text, "TUOLEITTA");
}

TEST(School, EveryNumberAnswerLeadsWhereTheQuizSays) {
    check_answers({
        // Option tests first: a number in range that is no option asks again.
        {33, "2", 56},
        {33, "1", WRONG},
        {33, "3", WRONG},
        {33, "2.5", 33},
        {33, "0", RESTART},
        {33, "-1", RESTART},
        {33, "4", RESTART},
        {33, "3.5", RESTART},
        {56, "3", 78},
        {56, "1", WRONG},
        {56, "2", WRONG},
        {56, "4", WRONG},
        {56, "5", WRONG},
        {56, "3.5", 56},
        {56, "0", RESTART},
        {56, "6", RESTART},
        {78, "2", 92},
        {78, "1", WRONG},
        {78, "3", WRONG},
        {78, "4", WRONG},
        {78, "5", WRONG},
        {78, "2.5", 78},
        {78, "0", RESTART},
        {78, "6", RESTART},
        // Range test first: inside it, only the right number leads on.
        {92, "1", 94},
        {92, "2", WRONG},
        {92, "5", WRONG},
        {92, "1.5", WRONG},
        {92, "0", RESTART},
        {92, "6", RESTART},
        {92, "5.5", RESTART},
        {94, "3", 95},
        {94, "1", WRONG},
        {94, "2.5", WRONG},
        {94, "0", RESTART},
        {94, "4", RESTART},
        {95, "6", 96},
        {95, "0", WRONG},  // 0 is a digit
        {95, "9", WRONG},
        {95, "6.5", WRONG},
        {95, "-1", RESTART},
        {95, "10", RESTART},
        {99, "1", 100},
        {99, "2", WRONG},
        {99, "3", WRONG},
        {99, "0", RESTART},
        {99, "4", RESTART},
        {100, "198500", 101},
        {100, "198501", WRONG},
        {100, "1", WRONG},
        {100, "1e30", WRONG},  // no upper bound
        {100, "0.5", RESTART},
        {100, "0", RESTART},
        {101, "165", 102},
        {101, "165.5", WRONG},
        {101, "1000000", WRONG},
        {101, "0", RESTART},
        {101, "-165", RESTART},
    });
}

TEST(School, WordAnswersAreTakenExactlyAsTyped) {
    check_answers({
        {96, "olette laulaneet", 97},
        {96, "OLETTE LAULANEET", 97},
        {96, "  olette laulaneet  ", 97},  // the read drops the blanks around it
        {96, "Olette laulaneet", WRONG},
        {96, "olette  laulaneet", WRONG},
        {96, "", WRONG},
        {97, "lukien", 98},
        {97, "LUKIEN", 98},
        {97, "Lukien", WRONG},
        {97, "lukein", WRONG},
        {98, "tuoleitta", 99},
        {98, "TUOLEITTA", 99},
        {98, "Tuoleitta", WRONG},
        {98, "tuolitta", WRONG},
    });
}

TEST(School, TheFirstQuestionOpensTheDay) {
    TestGame t;
    t.state.scene = 33;
    t.turn("2\n");
    expect_rows(t, 10,
                {" On torstai. Sinulla on englantia, matikkaa, äikkää ja maantietoa.",
                 " -------------------------------------------------------------", "  ENGLANTI", "  --------",
                 " Ope kysyy, mitä tarkoittaa decreasing,", "", " 1. Tuhoamista", " 2. Heikentymistä",
                 " 3. Heijastusta.", "? 2"});
}

TEST(School, AWordIsTypedAtAPlainPrompt) {
    TestGame t;
    t.state.scene = 97;
    t.turn("lukien\n");
    expect_rows(t, 10,
                {"  2. tehtävä:", "", " sano LUKEA - verbistä 2.  infinitiivi instruktiivi:", "? lukien"});
    EXPECT_EQ(t.state.answer_text, "lukien");
}

TEST(School, AWrongAnswerIsADeath) {
    TestGame t;
    t.state.scene = 92;
    t.state.points = 5;
    t.turn("2\n");
    t.turn("\n");
    expect_rows(t, 10,
                {" Väärä vastaus. Ope potkaisee sinut ikkunasta ulos kadulle.",
                 " Kuolet, kun kummin kaiman anoppisi ajaa rullasuksilla ylitsesi.", "?"});
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
    EXPECT_EQ(t.state.points, 6);  // the wrong answer's point, none for the death
    t.turn("\n");
    EXPECT_EQ(t.row(10), " Karu loppu. Hautajaisesi ovat perjantaina 13 päivä klo 11.00");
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
    EXPECT_EQ(t.row(10), " On torstai. Sinulla on englantia, matikkaa, äikkää ja maantietoa.");
}

}  // namespace
}  // namespace matka
