// Home as a player meets it: the home menu, the road of lazing with its one
// way back alive and its refusal, the deaths, and the way back to travelling.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "game/destinations.h"
#include "game_harness.h"
#include "scene_checks.h"

namespace matka {
namespace {

constexpr float OVER = GAME_OVER_SCENE;
constexpr float HOME = HOME_SCENE;

// Home reads and sets the lazing flag, so the answers keep this one instead:
// with only the Canary Islands visited the trip is still on.
void check_home_answers(std::initializer_list<Answer> answers) {
    check_answers(answers, nullptr, &GameState::visited_canary);
}

TEST(Home, TheMenuShowsItsSixOptions) {
    TestGame t;
    t.turn("10\n");
    t.turn("");
    expect_rows(t,
                {" Noh, mitäs meinaat tehdä kotona?", "", " 1. Löhöän kotona koko viikon.",
                 " 2. Menen uimahallille uimaan.", " 3. Menen kouluun.", " 4. Lähden illalla diskoon.",
                 " 5. Menenkin takaisin reissaamaan", " 6. En jaksa enää elää,ja otan tappavan annoksen lääkkeitä.",
                 "?"});
}

TEST(Home, EveryAnswerLeadsWhereTheStorySays) {
    check_home_answers({
        {HOME, "1", 31, 1},
        {HOME, "2", 32, 1},
        {HOME, "3", 33, 1},
        {HOME, "4", 34, 1},
        {HOME, "5", MENU_SCENE, -1},  // back to travelling: the menu's point taken back
        {HOME, "6", OVER, 0},         // the pills: straight to game over, no point
        {HOME, "5.5", HOME, 1},       // no option: home again
        {HOME, "0", RESTARTS},
        {HOME, "-1", RESTARTS},
        {HOME, "6.5", RESTARTS},
        {HOME, "7", RESTARTS},
        {31, "1", 54, 1},
        {31, "2", 54, 1},
        {31, "3", 55, 1},
        {31, "2.5", 31, 1},
        {31, "0", RESTARTS},
        {31, "4", RESTARTS},
        {32, "7", OVER, 0},  // a pause: any number will do
        {34, "0", OVER, 0},
        {54, "1", 76, 1},
        {54, "2", 77, 1},
        {54, "1.5", 54, 1},
        {54, "0", RESTARTS},
        {54, "3", RESTARTS},
        {55, "-5", HOME, 1},
        {76, "1", OVER, 0},
        {77, "1", OVER, 0},
    });
}

TEST(Home, TheDeathsTellHowTheyHappened) {
    struct Death {
        float scene;
        std::initializer_list<std::string_view> lines;
    };
    const Death deaths[] = {
        {32, {" Et valitettavasti osaa vielä uida, joten hukut lastenaltaaseen.", "?"}},
        {34,
         {" Kun olet menossa diskoon, liukastut maahan heitettyyn banaanin-",
          " kuoreen. Lyöt pääsi katukiveykseen,ja menetät tajusi. Oltuasi",
          " koomassa 24 vuotta, kuolet äkilliseen sydänkohtaukseen.", "?"}},
        {76,
         {" Lihoat ja lihoat, ja lopulta kuolet lihavuuteesi, kun et enää ylety", " syömään mahasi yli.", "?"}},
        {77, {" Otat laihdutuskuurin liian syvällisesti, ja kuihdut lopulta pois.", "?"}},
    };
    for (const Death& d : deaths) {
        SCOPED_TRACE(d.scene);
        TestGame t;
        t.state.scene = d.scene;
        t.turn("");
        expect_rows(t, d.lines);
    }
}

TEST(Home, BackToTravellingLeavesTheScoreAsBeforeTheMenuPick) {
    TestGame t;
    t.state.points = 3;
    t.turn("10\n");
    EXPECT_EQ(t.state.points, 4);
    t.turn("5\n");
    EXPECT_EQ(t.state.points, 3);
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    t.turn("");
    EXPECT_EQ(t.row(8), "         Pisteitä: 3");
    EXPECT_EQ(t.row(10), "    Niin... tervetuloa ny sitten! Mihinkähän olisit");
}

TEST(Home, ThePillsGoStraightToTheGameOver) {
    TestGame t;
    t.state.scene = HOME_SCENE;
    t.turn("6\n");
    t.turn("");
    EXPECT_EQ(t.row(10), " Karu loppu. Hautajaisesi ovat perjantaina 13 päivä klo 11.00");
}

TEST(Home, LazingReturnsHomeAliveOnceAGame) {
    TestGame t;
    t.turn("10\n");
    t.turn("1\n");
    t.turn("3\n");
    expect_rows(t,
                {" En suosittele. Se ei tee vartalollesi hyvää, mutta itsehän valitsit...",
                 " Lihoat niin paljon, että joudut menemään lääkärille.Miten perustelet", " lihavuutesi?", "",
                 " 1. Asun grillin vieressä", " 2. Anoppini syötti minulle väkisin ruokaa",
                 " 3. Olen laihtunut(ennen olin lihavempi)", "? 3"});
    t.turn("\n");
    expect_rows(t,
                {" Siitä lääkäri ilahtuu, ja päästää sinut kotiin.(samalla lääkäri",
                 " antaa sinulle lähtöpassit itseltään)", "?"});
    EXPECT_EQ(t.state.scene, HOME_SCENE);
    EXPECT_EQ(t.state.has_lazed, 1);
    EXPECT_EQ(t.state.points, 4);  // the menu pick, then home option 1, scene 31 and scene 55

    // A second week of lazing is refused; with its menu turn it adds one point.
    t.turn("1\n");
    t.turn("\n");
    expect_rows(t, {" Olet jo laiskotellut tarpeeksi.Kotiin siitä!", "?"});
    EXPECT_EQ(t.state.scene, HOME_SCENE);
    EXPECT_EQ(t.state.points, 5);

    // A restart forgets it.
    t.turn("0\n\n");
    EXPECT_EQ(t.state.has_lazed, 0);
}

TEST(Home, TheDietQuestion) {
    TestGame t;
    t.state.scene = 31;
    t.turn("2\n");
    t.turn("");
    expect_rows(t,
                {" Lääkäri ei hyväksy tekoselitystäsi, ja antaa sinulle laihdutuskuurin.",
                 " Rupeatko laihdutuskuurille?", "", " 1.En", " 2.Kyllä.", "?"});
}

TEST(Home, WithEveryDestinationDoneTheTripEndsInsteadOfTheMenu) {
    TestGame t;
    for (const Destination& destination : DESTINATIONS) t.state.*destination.visited = 1;
    t.turn("10\n");
    t.turn("\n");
    EXPECT_EQ(t.row(10), " Koetapa, mitä tapahtuu, jos kävisit koulussakin...");
    EXPECT_EQ(t.row(12), "?");
    EXPECT_EQ(t.state.game_completed, 1);
    EXPECT_EQ(t.state.points, 1);
}

}  // namespace
}  // namespace matka
