// A whole trip from the first screen to the goodbye: every destination done
// once by its way to success, in the menu's order (the Canary Islands once 20
// points are reached, Mexico after them, with the pistol bought there), no
// scene repeated and no hidden choice.
//
// The expected totals are counted by hand from the story: a menu pick earns
// one point, every scene passed one more, the pistol ten, and the completion
// with the school certificate a hundred.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_harness.h"

namespace matka {
namespace {

struct Leg {
    const char* name;
    const char* typed;  // the menu pick and every answer after it
    int points;
};

// Each leg's points, counted from the scenes it passes.
const Leg TRIP[] = {
    {"Africa", "1\n1\n2\n3\n1\n\n", 1 + 5},       // scenes 1, 11, 36, 59, 80
    {"USA", "2\n1\n2\n\n", 1 + 3},                // 2, 13, 40
    {"England", "3\n2\n2\n1\n2\n4\n\n", 1 + 6},   // 3, 16, 42, 62, 83, 93
    {"Sweden", "4\n1\n3\n1\n4\n\n", 1 + 5},       // 4, 17, 44, 66, 84
    {"Japan", "5\n3\n2\n1\n\n", 1 + 4},           // 5, 21, 46, 68
    {"Sahara", "7\n3\n3\n2\n1\n\n", 1 + 5},       // 7, 27, 49, 70, 85
    {"Timbuktu", "8\n1\n1\n3\n\n", 1 + 4},        // 8, 50, 71, 90
    {"Canary", "9\n2\n1\n2\n2\n\n", 1 + 5 + 10},  // 9, 29, 52 (+10 for the pistol), 75, 91
    {"Mexico", "6\n3\n\n", 1 + 2},                // 6, 24
};

// Home, school passed in full (thirteen scenes from 33 to 102), home again
// and back to travelling, which takes the home menu turn's point back.
const Leg SCHOOL = {"School",
                    "10\n3\n2\n3\n2\n1\n3\n6\nolette laulaneet\nlukien\ntuoleitta\n1\n198500\n165\n\n5\n",
                    1 + 1 + 13 + 1 - 1 - 1};

std::string trip_keys(bool with_school) {
    std::string keys = with_school ? SCHOOL.typed : "";
    for (const Leg& leg : TRIP) keys += leg.typed;
    return keys + "10\n";  // home with all nine done: the trip is complete
}

int trip_points(bool with_school) {
    int points = with_school ? SCHOOL.points : 0;
    for (const Leg& leg : TRIP) points += leg.points;
    return points + 1 + (with_school ? 100 : 0);
}

TEST(WholeTrip, HandCountedTotals) {
    EXPECT_EQ(trip_points(false), 59);
    EXPECT_EQ(trip_points(true), 173);
}

TEST(WholeTrip, EachLegEndsBackAtTheMenuWithItsPoints) {
    TestGame t;
    float before = 0;
    for (const Leg& leg : TRIP) {
        t.play(leg.typed);
        EXPECT_EQ(t.state.scene, MENU_SCENE) << leg.name;
        EXPECT_EQ(t.state.points - before, static_cast<float>(leg.points)) << leg.name;
        before = t.state.points;
    }
    EXPECT_EQ(t.state.has_pistol, 0) << "Mexico takes the pistol";
}

// Home with every destination done: the completion, with and without the
// school certificate.
void trip_done(GameState& s) {
    for (const Destination& destination : DESTINATIONS) s.*destination.visited = 1;
}
void trip_done_with_school(GameState& s) {
    trip_done(s);
    s.has_school_certificate = 1;
}

class CompletedTrip : public ::testing::TestWithParam<bool> {};

TEST_P(CompletedTrip, FromTheFirstScreenToTheGoodbye) {
    bool with_school = GetParam();
    int total = trip_points(with_school);
    TestGame t;
    t.play(trip_keys(with_school) + "\n");  // the pause after the completion lines
    ASSERT_EQ(t.state.game_completed, 1);
    EXPECT_EQ(t.state.points, static_cast<float>(total));
    EXPECT_EQ(t.row(10), lines_of(HOME_SCENE, "\n", with_school ? trip_done_with_school : trip_done)[0]);
    EXPECT_EQ(t.row(11), " Olet päässyt tämän pelin läpi,ja kerännyt " + std::to_string(total) + " pistettä!");

    // The first record of the day: the name, then the replay menu's goodbye.
    t.play("Vukko\n2\nx");
    EXPECT_EQ(t.state.best_points, static_cast<float>(total));
    EXPECT_EQ(t.state.best_name.bytes(), "Vukko");
    // The header of the turn after the completion shows the final score.
    EXPECT_EQ(row_text(t.headless.display.screen, 8), "         Pisteitä: " + std::to_string(total));
    EXPECT_TRUE(t.headless.console.finished);
    EXPECT_EQ(t.headless.console.exit_code, 0);
    const std::vector<std::string> said = lines_of(GAME_OVER_SCENE, "\n2\nx");  // the replay menu, then the goodbye
    EXPECT_EQ(row_text(t.headless.display.screen, 27), said[said.size() - 2]);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSchool, CompletedTrip, ::testing::Bool());

}  // namespace
}  // namespace matka
