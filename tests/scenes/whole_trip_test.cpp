// The winning trip (tests/story/winning_trip.keys) from the first screen to
// the goodbye: every destination done once by its way to success, with and
// without the school. Its text is the golden record's; here, its score.
#include <gtest/gtest.h>

#include <string>

#include "game_harness.h"
#include "story_keys.h"

namespace matka {
namespace {

struct Leg {
    const char* part;           // of winning_trip.keys
    int destination;            // its menu number
    float GameState::*visited;  // the flag its success sets
    int points;                 // counted from the scenes it passes: a menu pick and each scene one point
};

const Leg LEGS[] = {
    {"africa", 1, &GameState::visited_africa, 1 + 5},       // scenes 1, 11, 36, 59, 80
    {"usa", 2, &GameState::visited_usa, 1 + 3},             // 2, 13, 40
    {"england", 3, &GameState::visited_england, 1 + 6},     // 3, 16, 42, 62, 83, 93
    {"sweden", 4, &GameState::visited_sweden, 1 + 5},       // 4, 17, 44, 66, 84
    {"japan", 5, &GameState::visited_japan, 1 + 4},         // 5, 21, 46, 68
    {"sahara", 7, &GameState::visited_sahara, 1 + 5},       // 7, 27, 49, 70, 85
    {"timbuktu", 8, &GameState::visited_timbuktu, 1 + 4},   // 8, 50, 71, 90
    {"canary", 9, &GameState::visited_canary, 1 + 5 + 10},  // 9, 29, 52 (+10 for the pistol), 75, 91
    {"mexico", 6, &GameState::visited_mexico, 1 + 2},       // 6, 24
};

// Each leg ends at the menu with its destination done and its points; the
// destination picked again is refused, and the refusal is worth nothing.
TEST(WholeTrip, EachLegIsDoneWithItsPointsAndThenRefused) {
    TestGame t;
    float before = 0;
    for (const Leg& leg : LEGS) {
        SCOPED_TRACE(leg.part);
        EXPECT_EQ(t.state.*leg.visited, 0);
        t.play(story_part("winning_trip.keys", leg.part));
        EXPECT_EQ(t.state.scene, MENU_SCENE);
        EXPECT_EQ(t.state.*leg.visited, 1);
        EXPECT_EQ(t.state.points - before, static_cast<float>(leg.points));
        before = t.state.points;

        t.play(std::to_string(leg.destination) + "\n\n");
        EXPECT_EQ(t.state.scene, MENU_SCENE);
        EXPECT_EQ(t.state.points, before);
        EXPECT_FALSE(t.headless.console.finished);
    }
    EXPECT_EQ(t.state.has_pistol, 0) << "Mexico takes the pistol";
}

struct Trip {
    bool with_school;
    float total;  // the legs, home's completion turn, and with school its 12 and the bonus of 100
};

class CompletedTrip : public ::testing::TestWithParam<Trip> {};

TEST_P(CompletedTrip, FromTheFirstScreenToTheGoodbye) {
    const Trip& trip = GetParam();
    TestGame t;
    t.play(trip.with_school ? story_keys("winning_trip.keys", {"record", "goodbye"})
                            : story_keys("winning_trip.keys", {"school", "record", "goodbye"}));
    ASSERT_EQ(t.state.game_completed, 1);
    EXPECT_EQ(t.state.points, trip.total);
    EXPECT_EQ(t.state.has_school_certificate, 0) << "the certificate is spent";

    // The first record of the day: the name, then the replay menu's goodbye.
    t.play(story_part("winning_trip.keys", "record") + story_part("winning_trip.keys", "goodbye"));
    EXPECT_EQ(t.state.best_points, trip.total);
    EXPECT_EQ(t.state.best_name.bytes(), "Vukko");
    EXPECT_EQ(row_text(t.headless.display.screen, 8), "         Pisteitä: " + std::to_string(static_cast<int>(trip.total)));
    EXPECT_TRUE(t.headless.console.finished);
    EXPECT_EQ(t.headless.console.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSchool, CompletedTrip,
                         ::testing::Values(Trip{true, 173}, Trip{false, 59}));

}  // namespace
}  // namespace matka
