// The Sahara as a player meets it: one road of four right answers, and a
// death behind every other one.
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

TEST(Sahara, TheWayThroughTheDesertGetsItDoneAndTheGuardRefusesTheNextPick) {
    TestGame t;
    t.play("7\n3\n3\n2\n1\n\n");
    EXPECT_EQ(t.row(12), " Onnea vaan jatkossa.(saharassa oot ny käyny)");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 6);  // the menu pick and scenes 7, 27, 49, 70, 85
    EXPECT_EQ(t.state.visited_sahara, 1);

    t.play("7\n\n");
    EXPECT_EQ(t.row(10), " Olet jo käynyt kaffilla saharassa. Kotiin!!!");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 6);
    EXPECT_FALSE(t.headless.console.finished);
}

struct Move {
    float scene;
    const char* typed;
    float next_scene;
    float points;  // from 30
};

// Every prompt of the desert offers 1 to 3: each option, a number between
// (the same scene again, one point), and numbers outside (a restart).
constexpr Move moves[] = {
    {7, "1\n", 25, 31},
    {7, "2\n", 26, 31},
    {7, "3\n", 27, 31},
    {7, "1.5\n", 7, 31},
    {7, "0\n\n", MENU_SCENE, 0},
    {7, "4\n\n", MENU_SCENE, 0},
    {25, "\n", GAME_OVER_SCENE, 30},
    {26, "\n", GAME_OVER_SCENE, 30},
    {27, "1\n", 47, 31},
    {27, "2\n", 48, 31},
    {27, "3\n", 49, 31},
    {27, "2.5\n", 27, 31},
    {27, "-1\n\n", MENU_SCENE, 0},
    {27, "3.5\n\n", MENU_SCENE, 0},
    {47, "\n", GAME_OVER_SCENE, 30},
    {48, "\n", GAME_OVER_SCENE, 30},
    {49, "1\n", 69, 31},
    {49, "2\n", 70, 31},
    {49, "3\n", 69, 31},
    {49, "1.5\n", 49, 31},
    {49, "0\n\n", MENU_SCENE, 0},
    {49, "4\n\n", MENU_SCENE, 0},
    {69, "\n", GAME_OVER_SCENE, 30},
    {70, "1\n", 85, 31},
    {70, "2\n", 86, 31},
    {70, "3\n", 87, 31},
    {70, "1.5\n", 70, 31},
    {70, "0\n\n", MENU_SCENE, 0},
    {70, "4\n\n", MENU_SCENE, 0},
    {85, "-5\n", MENU_SCENE, 31},
    {86, "\n", GAME_OVER_SCENE, 30},
    {87, "\n", GAME_OVER_SCENE, 30},
};

TEST(Sahara, EachAnswerLeadsWhereItShould) {
    for (const Move& m : moves) {
        SCOPED_TRACE(::testing::Message() << "scene " << m.scene << ", typed " << m.typed);
        TestGame t;
        t.state.scene = m.scene;
        t.state.points = 30;
        t.turn(m.typed);
        EXPECT_EQ(t.state.scene, m.next_scene);
        EXPECT_EQ(t.state.points, m.points);
        EXPECT_TRUE(t.headless.keyboard.keys.empty());
        EXPECT_FALSE(t.headless.console.finished);
    }
}

TEST(Sahara, ScenesShowTheirLinesWithTheirTrailingBlanks) {
    TestGame t;
    run_on_marked_area(t, 7, "3\n");
    expect_lines(t, 10,
                 {
                     " Lähdet saharaan.Siellä tarvitaan paljon vettä",
                     " Kuinka paljon otat vettä mukaan?",
                     "",
                     " 1. 100 litraa",
                     " 2. 500 litraa",
                     " 3.1000 litraa",
                     "? 3",
                 });
    run_on_marked_area(t, 48, "\n");
    expect_lines(t, 10,
                 {
                     " Unohdit kaikki tavarasi aavikolle, kun kamelisi varastettiin. Etsit",
                     " epätoivoisesti lähdettä tai kaupunkia, mutta klo 16.35 kuuppaat ",
                     " autiomaahan.Hiekkamyrsky peittää sinut lopullisesti.",
                 });
    run_on_marked_area(t, 69, "\n");
    expect_lines(t, 10,
                 {
                     " Kahvisi oli myrkytetty. Kuolet viikon sisällä.(kuolisit varmaan ",
                     " muutenkin)",
                 });
}

TEST(Sahara, TooLittleWaterEndsTheSameWayFromBothAnswers) {
    for (const char* typed : {"1\n\n", "2\n\n"}) {
        SCOPED_TRACE(typed);
        TestGame t;
        t.state.scene = 7;
        t.turn(typed);
        run_on_marked_area(t, t.state.scene, "\n");
        expect_lines(t, 10,
                     {
                         " Otat aivan liian  vähän vettä mukaasi. Vetesi loppuvat jo kolmen",
                         " päivän päästä. Alat nähdä kangastuksia. Lopulta kuolla kupsahdat.",
                     });
        EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
    }
}

}  // namespace
}  // namespace matka
