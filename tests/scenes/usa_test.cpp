// The USA as a player meets it: the way to success, the pistol that sends
// the player to prison, and scene 20, the death by hunger that Japan shares.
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
constexpr const char* HUNGER = " Et saa mistään töitä, ja kuolet nälkään parin viikon sisällä.";

TEST(Usa, TheOneWayToSuccessMarksTheUsaDone) {
    TestGame t;
    t.play("2\n1\n2\n\n");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.visited_usa, 1);
    EXPECT_EQ(t.state.points, 4);  // the menu's point, then scenes 2, 13 and 40
    expect_rows(t, {" Hyvä! Sinun kohdaltasi on nyt USA:n reissu tehty.", "?"});

    t.play("2\n\n");
    EXPECT_EQ(t.row(10), " Sä oot käyny jo Usa:ssa.Kotia siitä!");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 4);
}

TEST(Usa, EveryAnswerLeadsWhereTheStorySays) {
    check_moves({
        {2, "1", 13, 1, false},
        {2, "2", 14, 1, false},
        {2, "3", OVER, 0, false},  // the suicide: straight to game over, no text
        {2, "1.5", 2, 1, false},
        {2, "0", 0, 0, true},
        {2, "4", 0, 0, true},
        {13, "1", 20, 1, false},  // without a pistol
        {13, "2", 40, 1, false},
        {13, "1.5", 13, 1, false},
        {13, "3", 0, 0, true},
        {13, "", 0, 0, true},
        {14, "", OVER, 0, false},
        {20, "7", OVER, 0, false},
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
    expect_rows(t, {" Pahaksi onneksi poliisit löytävät laukustasi pistoolin.",
                    " Sinua epäillään ryöstäjäksi. Joudut vankilaan.",
                    " Sinua pidetään siellä noin 2 vuotta,kunnes kuolet",
                    " nälkään.Poliisit heittävät sinut ruumishuoneeseen.", "? 2"});
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
    EXPECT_EQ(t.state.points, 11);
    EXPECT_EQ(t.state.has_pistol, 1);
    EXPECT_EQ(t.state.visited_usa, 0);
}

TEST(Usa, WithoutAPistolThePlayerIsFoundInnocent) {
    TestGame t;
    t.state.scene = 13;
    t.turn("1.5\n");
    expect_rows(t, {" Kun viranomaiset ovat tutkineet laukkunne, he huomaavat",
                    " sinut syyttömäksi ja antavat teidän matkustaa USA:han.", " Mitä teet siellä?", "",
                    " 1. Hankit töitä", " 2. Lähdet kotiin.", "? 1.5"});
}

TEST(Usa, ScenesShowTheirLinesAndThePrompt) {
    TestGame t;
    t.state.scene = 2;
    t.turn("2\n");
    expect_rows(t, {" U S A : han matka käy , matka käy...", " Saavut heti perille. Mutta juuri siinä laivassa jossa",
                    " olet tullut USA:han, on tapahtunut ryöstö.", "", " 1. Annat tavarasi tutkittavaksi",
                    " 2. Lähdet pakoon etsintäkuulutuksesta huolimatta", " 3. Teet itsemurhan", "? 2"});
    t.turn("\n");
    expect_rows(t, {" Juostuasi ympäri laivaa pari päivää, pollarit löytävät sinut",
                    " piilosta. He heti epäilevät sinua ryöstäjäksi, koska olet sillä",
                    " tavalla pakoillut.Pahaksi onneksesi sinun, ja rosvon matkalaukut",
                    " ovat vaihtuneet, ja kun pollarit löytävät laukustasi ryöstösaaliin,",
                    " he pidättävät sinut, ja antavat sinulle kuolemantuomion.", "?"});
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
        expect_rows(t, {HUNGER, "?"});
        EXPECT_EQ(t.row(12), "");
        EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
        EXPECT_EQ(t.state.points, 4);  // the way in earned one, the death none
    }
}

}  // namespace
}  // namespace matka
