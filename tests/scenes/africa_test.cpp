// Africa as a player meets it: the one way to success, where each answer
// leads, and the screen of a few scenes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "game_harness.h"

namespace matka {
namespace {

// One answer at one scene and what the player sees come of it.
struct Move {
    float scene;
    const char* typed;
    float next;    // the scene of the next turn
    float points;  // added to the score
    bool restarted;
};

void check_moves(std::initializer_list<Move> moves) {
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << "scene " << m.scene << ", typed \"" << m.typed << "\"");
        TestGame t;
        t.state.points = 10;
        t.state.visited_canary = 1;  // only a restart clears it
        t.state.scene = m.scene;
        t.turn(std::string(m.typed) + "\n\n");  // the answer, then the restart's pause
        ASSERT_FALSE(t.headless.console.finished);
        if (m.restarted) {
            EXPECT_EQ(t.state.scene, MENU_SCENE);
            EXPECT_EQ(t.state.points, 0);
            EXPECT_EQ(t.state.visited_canary, 0);
        } else {
            EXPECT_EQ(t.state.scene, m.next);
            EXPECT_EQ(t.state.points, 10 + m.points);
            EXPECT_EQ(t.state.visited_canary, 1);
        }
    }
}

void expect_rows(const TestGame& t, std::initializer_list<std::string_view> lines) {
    int row = 10;
    for (std::string_view line : lines) EXPECT_EQ(t.row(row++), line) << "row " << row - 1;
}

constexpr float OVER = GAME_OVER_SCENE;

TEST(Africa, TheOneWayToSuccessMarksAfricaDone) {
    TestGame t;
    t.play("1\n1\n2\n3\n1\n\n");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.visited_africa, 1);
    EXPECT_EQ(t.state.points, 6);  // the menu's point, then scenes 1, 11, 36, 59 and 80
    expect_rows(t, {"  Oookke. Sinä siit halusit lähteä kotiin. Noh, eipä sitten muuta.",
                    " Afrikassa on nyt käyty.", "?"});

    t.play("1\n\n");
    EXPECT_EQ(t.row(10), " Olet jo käynyt Afrikassa.Et voi mennä sinne enää.");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 6);
}

TEST(Africa, EveryAnswerLeadsWhereTheStorySays) {
    check_moves({
        {1, "1", 11, 1, false},
        {1, "2", HOME_SCENE, 1, false},  // gives up: home, Africa not done
        {1, "3", 12, 1, false},
        {1, "2.5", 1, 1, false},  // no option: the same scene again
        {1, "0", 0, 0, true},
        {1, "4", 0, 0, true},
        {11, "1", 35, 1, false},
        {11, "2", 36, 1, false},
        {11, "3", 37, 1, false},
        {11, "4", 38, 1, false},
        {11, "5", 0, 0, true},
        {35, "1", OVER, 0, false},  // both options die, 1.5 too
        {35, "2", OVER, 0, false},
        {35, "1.5", OVER, 0, false},
        {35, "0", 0, 0, true},
        {35, "3", 0, 0, true},
        {36, "1", 57, 1, false},
        {36, "2", 58, 1, false},
        {36, "3", 59, 1, false},
        {36, "4", 60, 1, false},
        {36, "2.5", 36, 1, false},
        {36, "4.5", 0, 0, true},
        {38, "1", 61, 1, false},  // every wish, whole or not, leads to the waiting
        {38, "2.5", 61, 1, false},
        {38, "3", 61, 1, false},
        {38, "3.5", 0, 0, true},
        {38, "0", 0, 0, true},
        {57, "1", 60, 1, false},
        {57, "1.5", 60, 1, false},
        {57, "2", 60, 1, false},
        {57, "3", 0, 0, true},
        {57, "0.5", 0, 0, true},
        {59, "1", 80, 1, false},
        {59, "2", 81, 1, false},
        {59, "3", 82, 1, false},
        {59, "1.5", 59, 1, false},
        {59, "-1", 0, 0, true},
    });
}

TEST(Africa, DeathsWaitForAnyNumberAndAddNoPoint) {
    check_moves({
        {12, "", OVER, 0, false},
        {37, "-5", OVER, 0, false},
        {58, "1000", OVER, 0, false},
        {60, "", OVER, 0, false},
        {61, "3", OVER, 0, false},
        {81, "", OVER, 0, false},
        {82, "0", OVER, 0, false},
    });
}

TEST(Africa, GivingUpGoesHomeWithoutTheTrip) {
    TestGame t;
    t.play("1\n2\n");
    EXPECT_EQ(t.state.scene, HOME_SCENE);
    EXPECT_EQ(t.state.visited_africa, 0);
    EXPECT_EQ(t.state.points, 2);
}

TEST(Africa, ScenesShowTheirLinesAndThePrompt) {
    TestGame t;
    t.state.scene = 1;
    t.turn("2.5\n");
    expect_rows(t, {" Ai Afrikkaanko olisit lähdös?", " Menet ostamaan lentolippuja.",
                    " Kaikki on jo varattu. Mitä teet?", "", " 1. Varaat liput seuraavalle lennolle",
                    " 2. Luovutat ja menet kotiin", " 3. Menet lentsikkaan ilman lippua", "? 2.5"});
    t.turn("1\n");  // the same scene again, behind the guard
    EXPECT_EQ(t.row(10), " Ai Afrikkaanko olisit lähdös?");
    EXPECT_EQ(t.state.scene, 11);

    t.state.scene = 61;
    t.turn("\n");
    expect_rows(t, {" Mitä se sinua enää hyödyttäisi, kun kerran kuolet kohta.", " Odotat vain kuolemistasi.",
                    " Odotat", " odotat", " odotat", " odotat ja", " odotat, kunnes lopulta kuolet.", "?"});

    t.state.scene = 12;
    t.turn("\n");
    expect_rows(t, {" Kun pääset lentsikkaan, sinulta tullaan kysymään lippua.",
                    " Koska sinulla ei ole lippua eikä rahaa lippuun, konduktööri",
                    " heittää sinut suoraan ikkunasta alas.Tiput n.3 km alaspäin",
                    " ja paiskaudut suoraan maahan ja kuolet.", "?"});
}

}  // namespace
}  // namespace matka
