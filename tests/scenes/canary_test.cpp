// The Canary Islands as a player meets them: the 20-point gate, the shop,
// the pistol bought when tempted, and the gym.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/dispatch.h"
#include "game_harness.h"

namespace matka {
namespace {

// Runs the block of `scene` on a scene area filled with '#': a row then reads
// as exactly the line printed on it, trailing blanks included, followed by
// the '#' the line did not reach.
void run_on_marked_area(TestGame& t, float scene, std::string_view typed) {
    for (int row = 10; row <= 26; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) t.headless.console.screen.at(row, column) = {'#', 10};
    locate(t.headless.console, 10, 1);
    t.state.scene = scene;
    t.headless.type(typed);
    (void)run_scene(t.game);
}

void expect_lines(const TestGame& t, int first_row, std::initializer_list<std::string_view> lines) {
    int row = first_row;
    for (std::string_view line : lines) {
        EXPECT_THAT(t.row(row), ::testing::StartsWith(std::string(line) + "#")) << "row " << row;
        ++row;
    }
}

TEST(Canary, TheWayThroughBuysThePistolGetsItDoneAndTheGuardRefusesTheNextPick) {
    TestGame t;
    t.play("11\n\n");  // the hidden choice: 24 points, enough for a holiday
    t.play("9\n2\n1\n2\n2\n\n");
    EXPECT_EQ(t.row(10), " Käytyäsi jumpassa lähdet suoraa päätä kotiiiiiiiiiiiiiiiiiiiin.");
    EXPECT_EQ(t.row(11), " Sanot Hei Hei! kanariansaarille.");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    // The menu pick, scenes 9, 29, 52, 75 and 91, and the pistol's 10.
    EXPECT_EQ(t.state.points, 24 + 16);
    EXPECT_EQ(t.state.visited_canary, 1);
    EXPECT_EQ(t.state.has_pistol, 1);

    t.play("9\n\n");
    EXPECT_EQ(t.row(10), " Et pääse kanarian saarille enää.Ehkä seuraavassa pelissä...");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 40);
    EXPECT_FALSE(t.headless.console.finished);
}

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
            expect_lines(t, 10,
                         {
                             " Ehei,ei nyt ole vielä aika lähteä kanarian saarille ",
                             " laiskottelemaan ja löhöämään.Töihin siitä vielä!",
                         });
        } else {
            expect_lines(t, 10, {" Vai kanarian saarille oltaisiin menossa?"});
        }
    }
}

TEST(Canary, AsTheFirstPickOfAGameTheHolidayIsRefused) {
    TestGame t;
    t.play("9\n\n");
    EXPECT_EQ(t.row(10), " Ehei,ei nyt ole vielä aika lähteä kanarian saarille");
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
    EXPECT_EQ(t.row(10), " Et pääse kanarian saarille enää.Ehkä seuraavassa pelissä...");
    EXPECT_EQ(t.row(11), "?");
    EXPECT_EQ(t.state.points, 4);
}

TEST(Canary, DepartureShowsItsLinesAndPrompt) {
    TestGame t;
    t.state.points = 20;
    run_on_marked_area(t, 9, "1\n");
    expect_lines(t, 10,
                 {
                     " Vai kanarian saarille oltaisiin menossa?",
                     " Olet näemmä työskennellyt ahkerasti,joten",
                     " oletkin loman tarpeessa.Kun pääset kanarian ",
                     " saarille, huomaat kaupan, jossa myydään pistooleja.",
                     " Mitä teet?Ostatko pistoolin?",
                     "",
                     " 1. Ostan",
                     " 2. En osta,mutta menen kauppaan silti",
                     " 3. En.Lähden nopeasti pois.",
                     "? 1",
                 });
}

struct Move {
    float scene;
    const char* typed;
    float next_scene;
    float points;  // from 30
    float has_pistol;
};

// Each option, a number between options (the same scene again: scene 52
// sells the pistol again, 10 points more), numbers outside (a restart).
// Only scene 52 gives the pistol, and a death keeps it.
constexpr Move moves[] = {
    {9, "1\n", 28, 31, 0},
    {9, "2\n", 29, 31, 0},
    {9, "3\n", 30, 31, 0},
    {9, "1.5\n", 9, 31, 0},
    {9, "0\n\n", MENU_SCENE, 0, 0},
    {9, "4\n\n", MENU_SCENE, 0, 0},
    {28, "\n", GAME_OVER_SCENE, 30, 0},
    {29, "1\n", 52, 31, 0},
    {29, "2\n", 53, 31, 0},
    {29, "1.5\n", 29, 31, 0},
    {29, "0\n\n", MENU_SCENE, 0, 0},
    {29, "3\n\n", MENU_SCENE, 0, 0},
    {30, "\n", GAME_OVER_SCENE, 30, 0},
    {52, "1\n", 74, 41, 1},
    {52, "2\n", 75, 41, 1},
    {52, "1.5\n", 52, 41, 1},
    {52, "0\n\n", MENU_SCENE, 0, 0},
    {52, "2.5\n\n", MENU_SCENE, 0, 0},
    {53, "\n", GAME_OVER_SCENE, 30, 0},
    {74, "\n", GAME_OVER_SCENE, 30, 0},
    {75, "1\n", 20, 31, 0},
    {75, "2\n", 91, 31, 0},
    {75, "1.5\n", 75, 31, 0},
    {75, "-1\n\n", MENU_SCENE, 0, 0},
    {75, "3\n\n", MENU_SCENE, 0, 0},
    {91, "\n", MENU_SCENE, 31, 0},
};

TEST(Canary, EachAnswerLeadsWhereItShould) {
    for (const Move& m : moves) {
        SCOPED_TRACE(::testing::Message() << "scene " << m.scene << ", typed " << m.typed);
        TestGame t;
        t.state.scene = m.scene;
        t.state.points = 30;
        t.turn(m.typed);
        EXPECT_EQ(t.state.scene, m.next_scene);
        EXPECT_EQ(t.state.points, m.points);
        EXPECT_EQ(t.state.has_pistol, m.has_pistol);
        EXPECT_TRUE(t.headless.keyboard.keys.empty());
        EXPECT_FALSE(t.headless.console.finished);
    }
}

TEST(Canary, BuyingThePistolShowsItsLinesAndTheNewScoreNextTurn) {
    TestGame t;
    t.state.points = 30;
    run_on_marked_area(t, 52, "1.5\n");
    expect_lines(t, 10,
                 {
                     " Nyt olet ostanut pistoolin.",
                     " Entä sitten?",
                     "",
                     " 1. Lähden kotiin.",
                     " 2. En lähde kotiin.",
                     "? 1.5",
                 });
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
    EXPECT_EQ(t.row(10), " Et saa mistään töitä, ja kuolet nälkään parin viikon sisällä.");
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
}

}  // namespace
}  // namespace matka
