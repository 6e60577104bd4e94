// Sweden as a player meets it: the car, giving up on the country, the one
// safe road of five unlisted ones, and the gang whose every choice is death.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "game/dispatch.h"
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

// Runs the block of `scene` on a scene area filled with '#', so that the
// blanks a line ends with stand apart from cells nothing was printed to.
void run_on_marked_area(TestGame& t, float scene, std::string_view typed) {
    for (int row = 10; row <= 26; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            t.headless.console.screen.at(row, column) = Cell{'#', 10};
    locate(t.game.console, 10, 1);
    t.state.scene = scene;
    t.headless.type(typed);
    (void)run_scene(t.game);
}

// A marked row as a printed line leaves it: the text, then the marks.
std::string marked(std::string_view utf8) {
    std::size_t columns = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
    return std::string(utf8) + std::string(static_cast<std::size_t>(SCREEN_COLUMNS) - columns, '#');
}

constexpr float OVER = GAME_OVER_SCENE;

TEST(Sweden, TheOneWayToSuccessMarksSwedenDone) {
    TestGame t;
    t.play("4\n1\n3\n1\n4\n\n");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.visited_sweden, 1);
    EXPECT_EQ(t.state.points, 6);  // the menu's point, then scenes 4, 17, 44, 66 and 84
    expect_rows(t, {" Nyt on Ruotsissa käyty. Entä sitte?", "?"});

    t.play("4\n\n");
    EXPECT_EQ(t.row(10), " Haluaisitko Ruotsiin uudestaan?Sä oot kumma.Mutta et pääse sinne!");
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.points, 6);
}

TEST(Sweden, EveryAnswerLeadsWhereTheStorySays) {
    check_moves({
        {4, "1", 17, 1, false},
        {4, "2", 18, 1, false},
        {4, "3", 19, 1, false},
        {4, "4", 0, 0, true},
        {17, "1", OVER, 0, false},  // the fainting: straight to game over, no text
        {17, "2", 43, 1, false},
        {17, "3", 44, 1, false},
        {17, "2.5", 17, 1, false},
        {17, "0", 0, 0, true},
        {17, "4", 0, 0, true},
        {18, "", OVER, 0, false},
        {19, "8", OVER, 0, false},
        {43, "1", 63, 1, false},  // every excuse fails
        {43, "2", 63, 1, false},
        {43, "3", 63, 1, false},
        {43, "1.5", 43, 1, false},  // three options, not one outcome
        {43, "4", 0, 0, true},
        {44, "1", 66, 1, false},
        {44, "2", 67, 1, false},
        {44, "3", 67, 1, false},
        {44, "0", 0, 0, true},
        {63, "", OVER, 0, false},
        {66, "1", 67, 1, false},
        {66, "2", 67, 1, false},
        {66, "3", 67, 1, false},
        {66, "4", 84, 1, false},
        {66, "5", 67, 1, false},
        {66, "4.5", 66, 1, false},
        {66, "0", 0, 0, true},
        {66, "6", 0, 0, true},
    });
}

// The gang lets the player choose, but any number at all is death, and
// none is out of range.
TEST(Sweden, EveryMannerOfDeathIsDeath) {
    check_moves({
        {67, "1", OVER, 0, false},
        {67, "4", OVER, 0, false},
        {67, "7", OVER, 0, false},
        {67, "2.5", OVER, 0, false},
        {67, "0", OVER, 0, false},
        {67, "", OVER, 0, false},
        {67, "8", OVER, 0, false},
        {67, "-1", OVER, 0, false},
    });
}

TEST(Sweden, ScenesShowTheirLinesAndThePrompt) {
    TestGame t;
    t.state.scene = 17;
    t.turn("2\n");
    expect_rows(t, {" Lähdit autolla. Hiljaa hyvä tulee, sanoo kansanlaskukin.",
                    " Saavut perille ensi vuoden toukokuussa. Mitä teet?", "", " 1. Pyörryt nähtyäsi hurrit.",
                    " 2. Menet suoraan kuninkaan puheille.", " 3. Kyllästyt koko ruotsiin ja häivyt.", "? 2"});
    t.turn("2\n");
    expect_rows(t, {" Kuninkaan puheille ei pääsekään aivan tuosta noin vain.", " Mitä keksit syyksi?", "",
                    " 1. Olen kuninkaan kummin kaiman kissanhoitaja, ja haluan", "       siis nähdä lähisukulaiseni.",
                    " 2. Minulla on vessahätä, ja haluan nopeasti vessaan.",
                    " 3. Anteeksi, luulin kuninkaanpalatsia grillikioskiksi.", "? 2"});

    t.state.scene = 66;  // the five roads are never listed
    t.turn("1\n");
    expect_rows(t, {" Kotiin on viisi tietä.Minkä niistä valitset?", "? 1", ""});
    t.turn("9\n");
    expect_rows(t, {" Matkalla kotiin kohtaat moottoripyöräjengin.", " Ne vievät sinut heidän kerhotaloonsa.",
                    " Saat päättää, mitä sinulle tehdään.", "", " 1. Hirtetään.", " 2. Pää kiljotiiniin",
                    " 3. Kidutetaan kuoliaaksi.", " 4. Sahataan kolmeksi osaksi.", " 5. Pudotetaan jyrkänteeltä.",
                    " 6. Ammutaan pää tohjoksi.", " 7. Sinut pistetään tykinkuulaksi, ja tähdätään Marsiin.", "? 9"});
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
}

TEST(Sweden, LinesKeepTheirTrailingBlanks) {
    TestGame t;
    run_on_marked_area(t, 4, "1\n");
    EXPECT_EQ(t.row(10), marked("  Ruotsiin. Siis matkaksi. "));
    EXPECT_EQ(t.row(11), marked("  Lähdetkö sinne"));
    EXPECT_EQ(t.row(12), marked(""));

    run_on_marked_area(t, 43, "1\n");
    EXPECT_EQ(t.row(13), marked(" 1. Olen kuninkaan kummin kaiman kissanhoitaja, ja haluan "));
    EXPECT_EQ(t.row(14), marked("       siis nähdä lähisukulaiseni."));
}

}  // namespace
}  // namespace matka
