// Timbuktu as a player meets it: the passport, the doctor, no medicine.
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

TEST(Timbuktu, ThePassportAndNoMedicineGetItDoneAndTheGuardRefusesTheNextPick) {
    TestGame t;
    t.play("8\n1\n1\n3\n\n");
    EXPECT_EQ(t.row(10), " Käytyäsi lääkärissä päätät mennä kotiin. Hei hei!");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 5);  // the menu pick and scenes 8, 50, 71, 90
    EXPECT_EQ(t.state.visited_timbuktu, 1);

    t.play("8\n\n");
    EXPECT_EQ(t.row(10), "Oot jo ollu timbuktussa. Et voi mennä sinne enää.");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 5);
    EXPECT_FALSE(t.headless.console.finished);
}

struct Move {
    float scene;
    const char* typed;
    float next_scene;
    float points;  // from 30
};

// Every prompt offers 1 to 3. The suicide of scene 8 goes straight to game
// over: no text of its own and no point.
constexpr Move moves[] = {
    {8, "1\n", 50, 31},
    {8, "2\n", 51, 31},
    {8, "3\n", GAME_OVER_SCENE, 30},
    {8, "1.5\n", 8, 31},
    {8, "0\n\n", MENU_SCENE, 0},
    {8, "4\n\n", MENU_SCENE, 0},
    {50, "1\n", 71, 31},
    {50, "2\n", 72, 31},
    {50, "3\n", 73, 31},
    {50, "2.5\n", 50, 31},
    {50, "-2\n\n", MENU_SCENE, 0},
    {50, "3.25\n\n", MENU_SCENE, 0},
    {51, "\n", GAME_OVER_SCENE, 30},
    {71, "1\n", 88, 31},
    {71, "2\n", 89, 31},
    {71, "3\n", 90, 31},
    {71, "1.5\n", 71, 31},
    {71, "0\n\n", MENU_SCENE, 0},
    {71, "4\n\n", MENU_SCENE, 0},
    {72, "\n", GAME_OVER_SCENE, 30},
    {73, "\n", GAME_OVER_SCENE, 30},
    {88, "\n", GAME_OVER_SCENE, 30},
    {89, "\n", GAME_OVER_SCENE, 30},
    {90, "7\n", MENU_SCENE, 31},
};

TEST(Timbuktu, EachAnswerLeadsWhereItShould) {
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

TEST(Timbuktu, ScenesShowTheirLines) {
    TestGame t;
    run_on_marked_area(t, 8, "1\n");
    expect_lines(t, 10,
                 {
                     " Hahahahahaa! Vai timbuktuun olisit lähdössä!",
                     " Mutta sinulla ei ole oikeanlaista passia sinne.",
                     "",
                     " 1.Hommaat passin,ja menet sitten timbuktuun.",
                     " 2.Yrität selvitä ilman passia, ja lähdet pummina timbuktuun.",
                     " 3.Sinulla ei ole varaa hankkia passia,ja näinollen teet itsarin.",
                     "? 1",
                 });
    run_on_marked_area(t, 71, "3\n");
    expect_lines(t, 10,
                 {
                     " En ymmärrä kyllä, miksi menit lääkäriin. Eihän sinulla ole",
                     " siihen mitään  syytä.",
                     " Sinulla on nuha, joten lääkäri antaa sinulle lääkettä.Otatko",
                     "",
                     " 1. Cevitabsia,",
                     " 2. Kuumemittarin,",
                     " 3. En mitään?",
                     "? 3",
                 });
    run_on_marked_area(t, 89, "\n");
    expect_lines(t, 10,
                 {
                     " No mitä sinä kuumemittarilla nuhaisena teet?Sehän 'auttaa'",
                     " vain kuumeeseen. Luulet, että kuumemittari pitää syödä,",
                     " ja kuolet elohopeamyrkytykseen.",
                 });
}

}  // namespace
}  // namespace matka
