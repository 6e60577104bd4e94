// Mexico as a player meets it: the pistol guard, the three departures, the
// start over that keeps the destinations done.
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

TEST(Mexico, WithThePistolLeavingTodayGetsItDoneAndTheGuardRefusesTheNextPick) {
    TestGame t;
    t.state.points = 30;
    t.state.has_pistol = 1;
    t.play("6\n3\n\n");
    EXPECT_EQ(t.row(10), " Kunnon toimintaa, poikaseni! Heti matkaan, niinsitäpitää!");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 33);  // the menu pick, scene 6 and scene 24
    EXPECT_EQ(t.state.visited_mexico, 1);
    EXPECT_EQ(t.state.has_pistol, 0);  // stolen on arrival

    t.play("6\n\n");
    EXPECT_EQ(t.row(10), " Kuka nyt mexicoon uudelleen haluaisi ammuttavaksi?Et pääse.");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 33);
    EXPECT_FALSE(t.headless.console.finished);
}

TEST(Mexico, WithoutAPistolTheGuardSendsThePlayerBackWithTheScoreAsItWas) {
    TestGame t;
    t.state.points = 5;
    t.turn("6\n");
    EXPECT_EQ(t.state.points, 6);
    run_on_marked_area(t, 6, "\n");
    expect_lines(t, 10, {" Mexico on vaarallinen paikka.Tarvitset sinne pistoolin."});
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 5);
}

TEST(Mexico, ADoneMexicoIsRefusedByItsGuardBeforeThePistolIsAskedFor) {
    TestGame t;
    t.state.scene = 6;
    t.state.points = 5;
    t.state.visited_mexico = 1;
    t.turn("\n");
    EXPECT_EQ(t.row(10), " Kuka nyt mexicoon uudelleen haluaisi ammuttavaksi?Et pääse.");
    EXPECT_EQ(t.row(11), "?");
    EXPECT_EQ(t.state.points, 4);
}

TEST(Mexico, DepartureShowsItsLinesAndPrompt) {
    TestGame t;
    t.state.has_pistol = 1;
    run_on_marked_area(t, 6, "3\n");
    expect_lines(t, 10,
                 {
                     " Ai mexicoon olisit lähdössä.",
                     " Onneksi sinulla on pistooli, koska mexicossa",
                     " voidaan tarvita sitä.",
                     " Sitten katsot lentokoneaikatauluja mexicoon.",
                     " Milloin lähdet?",
                     "",
                     " 1.Ensi maanantaina.",
                     " 2.Perjantaina 13 päivä",
                     " 3.Tänään",
                     "? 3",
                 });
}

struct Move {
    float scene;
    const char* typed;
    float next_scene;
    float points;  // from 30
};

// Every answer that can go wrong, with a pistol held: a number in range that
// is no option shows the scene again (entry guard and pistol guard included)
// after one point; a number outside restarts the game.
constexpr Move moves[] = {
    {6, "1\n", 22, 31},
    {6, "2\n", 23, 31},
    {6, "3\n", 24, 31},
    {6, "1.5\n", 6, 31},
    {6, "2.5\n", 6, 31},
    {6, "0\n\n", MENU_SCENE, 0},
    {6, "-1\n\n", MENU_SCENE, 0},
    {6, "3.5\n\n", MENU_SCENE, 0},
    {6, "4\n\n", MENU_SCENE, 0},
    {22, "\n", GAME_OVER_SCENE, 30},
    {22, "-5\n", GAME_OVER_SCENE, 30},
    {23, "\n", MENU_SCENE, 1},
    {24, "1000\n", MENU_SCENE, 31},
};

TEST(Mexico, EachAnswerLeadsWhereItShould) {
    for (const Move& m : moves) {
        SCOPED_TRACE(::testing::Message() << "scene " << m.scene << ", typed " << m.typed);
        TestGame t;
        t.state.scene = m.scene;
        t.state.points = 30;
        t.state.has_pistol = 1;
        t.turn(m.typed);
        EXPECT_EQ(t.state.scene, m.next_scene);
        EXPECT_EQ(t.state.points, m.points);
        EXPECT_TRUE(t.headless.keyboard.keys.empty());
        EXPECT_FALSE(t.headless.console.finished);
    }
}

TEST(Mexico, TheMineKillsWithItsOwnWords) {
    TestGame t;
    run_on_marked_area(t, 22, "\n");
    expect_lines(t, 10,
                 {
                     " Ensi maanantaihinko meinaat odottaa?Kun menet kotiisi, astut",
                     " miinaan, ja jalkasi lentää taivaan tuuliin. Kaadut, ja maattuasi",
                     " siinä pari minuuttia, jalkasi putoaa sinua päähän ja kuolet.",
                 });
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
    EXPECT_EQ(t.row(10), " Et voi mennä perjantaina 13. päivä, koska silloin on hautajaisesi.");
    EXPECT_EQ(t.row(11), " joudut aloittamaan pelin alusta.");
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
    EXPECT_EQ(t.row(10), " Olet jo käynyt Afrikassa.Et voi mennä sinne enää.");
    EXPECT_EQ(t.state.points, 1);

    // The pistol cannot be bought again: Mexico stays shut for this game.
    t.play("6\n\n");
    EXPECT_EQ(t.row(10), " Mexico on vaarallinen paikka.Tarvitset sinne pistoolin.");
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
    EXPECT_EQ(t.row(11), " päästyäsi mexicoon sinulta varastetaan pistooli.siitä huolestuneena");
    EXPECT_EQ(t.row(12), " lähdet hetipikaa kotiinpäin.");
}

}  // namespace
}  // namespace matka
