// The turn loop, the menu and its guards as a player meets them.
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "fixture_story.h"
#include "game_harness.h"

namespace matka {
namespace {

// Each turn is given two lines, the menu answer 11 and an Enter for the pause after the passage.
// The score goes 24, 48, 72, so no visit is remembered, and the scene is back at the menu after
// the first turn already.
TEST(HiddenChoice, AddsTwentyFourPointsEveryTime) {
    TestGame t(fixture_story());
    t.turn("11\n\n");
    EXPECT_EQ(t.row(23), "? 11");
    EXPECT_NE(t.row(24), "") << "the passage's two lines below the prompt";
    EXPECT_NE(t.row(25), "");
    EXPECT_EQ(t.row(26), "?");
    EXPECT_EQ(t.state.points, 24);
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    t.turn("11\n\n");
    t.turn("11\n\n");
    EXPECT_EQ(t.state.points, 72);
    t.turn("");  // the next turn's header shows it
    EXPECT_EQ(t.row(8), "         Pisteitä: 72");
}

// A shorter score leaves nothing of a longer one behind: the header row
// shows exactly the label and the number.
TEST(ScoreHeader, AShorterScoreBlanksTheDigitsOfALongerOne) {
    TestGame t(fixture_story());
    t.state.points = 122;
    // The header is drawn before the answer is taken. Row 8 therefore still reads 122 when this
    // turn ends, although the hidden choice has by then added its 24 points.
    t.turn("11\n\n");
    EXPECT_EQ(t.row(8), "         Pisteitä: 122");
    t.state.points = 0;  // as a new game starts
    t.turn("");
    EXPECT_EQ(t.row(8), "         Pisteitä: 0");
}

// One typed menu answer and the state expected after it. The test starts from 5 points, so 6 means
// the turn's one point was added, and 0 means the game was restarted.
struct MenuAnswer {
    const char* typed;
    float scene;
    float points;
    bool restarted;
};

class MenuAnswers : public ::testing::TestWithParam<MenuAnswer> {};

TEST_P(MenuAnswers, LeadWhereThePlayerExpects) {
    const MenuAnswer& a = GetParam();
    TestGame t(fixture_story());
    // The score, a visited flag and the records all start with values of their own, so that a
    // cleared field can be told from a kept one.
    t.state.points = 5;
    t.state.visited_africa = 1;
    t.state.best_points = 30;
    t.state.best_name = Cp437String("Matti");
    t.state.answer_text = Cp437String("lukien");
    // Only a restart stops at a pause, so only then is a second Enter typed. For the other answers
    // it would stay behind as an unread key.
    t.turn(std::string(a.typed) + "\n" + (a.restarted ? "\n" : ""));
    EXPECT_EQ(t.state.scene, a.scene);
    EXPECT_EQ(t.state.points, a.points);
    EXPECT_EQ(t.state.visited_africa, a.restarted ? 0 : 1);
    if (a.restarted) {
        EXPECT_EQ(t.row(24), utf8(WRONG_NUMBER_LINE));
    }
    // A restart never touches the day's records.
    EXPECT_EQ(t.state.best_points, 30);
    EXPECT_EQ(t.state.best_name.bytes(), "Matti");
    EXPECT_EQ(t.state.answer_text.bytes(), "lukien");
}

// 10.5 and 5.5 lie within the menu's range but match no option, so they cost nothing more than a
// turn: scene 0 and 5 + 1 = 6 points. 11.5, 12, 0, -2 and an empty line fall outside it and
// restart the game.
INSTANTIATE_TEST_SUITE_P(Menu, MenuAnswers,
                         ::testing::Values(MenuAnswer{"1", 1, 6, false}, MenuAnswer{"10", 10, 6, false},
                                           MenuAnswer{"10.5", 0, 6, false}, MenuAnswer{"5.5", 0, 6, false},
                                           MenuAnswer{"11.5", 0, 0, true}, MenuAnswer{"12", 0, 0, true},
                                           MenuAnswer{"0", 0, 0, true}, MenuAnswer{"", 0, 0, true},
                                           MenuAnswer{"-2", 0, 0, true}));

TEST(Restart, StartsANewGameAtTheMenuAfterThePause) {
    TestGame t(fixture_story());
    t.state.points = 7;
    t.state.has_pistol = 1;
    t.state.visited_sahara = 1;
    t.turn("0\n");  // no answer to the pause yet: the program waits there
    EXPECT_EQ(t.row(23), "? 0");
    EXPECT_EQ(t.row(24), utf8(WRONG_NUMBER_LINE));
    // This bare question mark is the pause's own prompt, still waiting for its line.
    EXPECT_EQ(t.row(25), "?");
}

TEST(Restart, ClearsTheGameButKeepsTheRecords) {
    TestGame t(fixture_story());
    t.state.points = 7;
    t.state.has_pistol = 1;
    t.state.has_school_certificate = 1;
    t.state.has_lazed = 1;
    t.state.visited_sahara = 1;
    t.state.best_points = 40;
    t.state.best_name = Cp437String("Teppo");
    // The 12 is out of the menu's range and sets off the restart, and the 5 answers the pause that
    // follows it.
    t.turn("12\n5\n");
    EXPECT_EQ(t.state.points, 0);
    EXPECT_EQ(t.state.has_pistol, 0);
    EXPECT_EQ(t.state.has_school_certificate, 0);
    EXPECT_EQ(t.state.has_lazed, 0);
    EXPECT_EQ(t.state.visited_sahara, 0);
    // The clearing spares the two numbers just typed: the menu answer and the pause's answer can
    // still be read after the restart.
    EXPECT_EQ(t.state.choice, 12);
    EXPECT_EQ(t.state.pause_input, 5);
    EXPECT_EQ(t.state.best_points, 40);
    EXPECT_EQ(t.state.best_name.bytes(), "Teppo");
    // A turn without keys is enough to draw the header and the menu of the new game.
    t.turn("");
    EXPECT_EQ(t.row(8), "         Pisteitä: 0");
    EXPECT_EQ(t.row(13), "  1. Afrikkaan");
}

// A line the prompt refuses, with the screen rows expected from the prompt's row down.
struct RejectedLine {
    const char* typed;
    std::vector<std::string> rows_from_23;  // the typed line, the skipped row, the messages, the new prompt
};

class MenuRejections : public ::testing::TestWithParam<RejectedLine> {};

TEST_P(MenuRejections, KeepTheTypedLineAndAskAgainBelowTheMessages) {
    TestGame t(fixture_story());
    t.turn(std::string(GetParam().typed) + "\n");
    const auto& rows = GetParam().rows_from_23;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(t.row(23 + static_cast<int>(i)), rows[i]) << "row " << 23 + i;
    EXPECT_EQ(t.state.points, 0) << "a rejected line never reaches the game";
    // The list starts at row 23, so its last row is 22 plus its length: four rows put the cursor
    // on row 26, five on row 27. Column 3 is the first one after the question mark and its blank.
    EXPECT_EQ(t.headless.display.cursor.row, 22 + static_cast<int>(rows.size()));
    EXPECT_EQ(t.headless.display.cursor.column, 3);
}

// 1e39 is beyond what a single-precision float holds (about 3.4e38), so an overflow line comes
// before the request to start again. A comma makes two values of 1,5 where one is asked for.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuRejections,
    ::testing::Values(RejectedLine{"abc", {"? abc", "", "Redo from start", "?"}},
                      RejectedLine{"1,5", {"? 1,5", "", "Redo from start", "?"}},
                      RejectedLine{"1e39", {"? 1e39", "", "Overflow", "Redo from start", "?"}},
                      RejectedLine{"5.5%", {"? 5.5%", "", "Type mismatch", "Redo from start", "?"}}));

struct Refusal {
    int destination;
    // A pointer to member lets each case name the flag to set, so one test body serves all the
    // destinations.
    float GameState::*visited;
    const char* message;
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

// The refusal takes two turns. The menu pick earns its point, 9 to 10, and the destination's own
// turn then shows the message, takes the point back and returns to the menu.
TEST_P(Refusals, ADoneDestinationIsRefusedAndTheScoreStaysAsItWas) {
    const Refusal& r = GetParam();
    TestGame t(fixture_story());
    t.state.points = 9;
    t.state.*r.visited = 1;
    t.turn(std::to_string(r.destination) + "\n");
    EXPECT_EQ(t.state.points, 10);
    t.turn("\n");
    EXPECT_EQ(t.row(10), r.message);
    EXPECT_EQ(t.row(11), "?");
    EXPECT_EQ(t.state.points, 9);
    EXPECT_EQ(t.state.scene, MENU_SCENE);
}

INSTANTIATE_TEST_SUITE_P(
    Guards, Refusals,
    ::testing::Values(
        Refusal{1, &GameState::visited_africa, " First done."},
        Refusal{2, &GameState::visited_usa, " Second done."},
        Refusal{3, &GameState::visited_england, " Third done."}));

// Scene 39 is set directly, since the fixture story has no block for it. The program must end with
// the error text and a nonzero exit code, and the x is there for the final key prompt.
TEST(Dispatch, ANumberWithNoBlockIsAProgrammingError) {
    TestGame t(fixture_story());
    t.state.scene = 39;
    t.turn("x");
    EXPECT_TRUE(t.headless.console.finished);
    EXPECT_NE(t.headless.console.exit_code, 0);
    EXPECT_EQ(t.row(10), "Illegal function call");
    EXPECT_EQ(t.row(11), "Hit any key to return to system");
}

// A game of many turns runs on a thread whose stack could not hold even a
// small part of them if turns nested.
void* play_many_turns(void* turns) {
    TestGame t(fixture_story());
    int count = *static_cast<int*>(turns);
    for (int i = 0; i < count; ++i) t.turn("10.5\n");  // in range, no option: the menu again, one point
    // Every turn earns one point, so the score doubles as a count of the turns played. It travels
    // back as the thread's result, packed into the pointer.
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(t.state.points));
}

TEST(TurnLoop, AVeryLongGameDoesNotGrowTheStack) {
    int turns = 20000;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // One mebibyte shared by 20000 turns is about 52 bytes each, less than nested calls would
    // need, so a turn that called the next one would overflow the stack.
    pthread_attr_setstacksize(&attributes, 1024 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, play_many_turns, &turns), 0);
    void* points = nullptr;
    // The thread reads the count through a pointer to this function's local variable, so it must
    // be joined before the function returns.
    pthread_join(thread, &points);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(points), turns);
}

}  // namespace
}  // namespace matka
