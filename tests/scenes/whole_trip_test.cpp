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
    const char* part;  // of winning_trip.keys
    int points;        // counted from the scenes it passes: a menu pick and each scene one point
};

const Leg LEGS[] = {
    {"africa", 1 + 5},        // scenes 1, 11, 36, 59, 80
    {"usa", 1 + 3},           // 2, 13, 40
    {"england", 1 + 6},       // 3, 16, 42, 62, 83, 93
    {"sweden", 1 + 5},        // 4, 17, 44, 66, 84
    {"japan", 1 + 4},         // 5, 21, 46, 68
    {"sahara", 1 + 5},        // 7, 27, 49, 70, 85
    {"timbuktu", 1 + 4},      // 8, 50, 71, 90
    {"canary", 1 + 5 + 10},   // 9, 29, 52 (+10 for the pistol), 75, 91
    {"mexico", 1 + 2},        // 6, 24
};

TEST(WholeTrip, EachLegEndsBackAtTheMenuWithItsPoints) {
    TestGame t;
    float before = 0;
    for (const Leg& leg : LEGS) {
        t.play(story_part("winning_trip.keys", leg.part));
        EXPECT_EQ(t.state.scene, MENU_SCENE) << leg.part;
        EXPECT_EQ(t.state.points - before, static_cast<float>(leg.points)) << leg.part;
        before = t.state.points;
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
