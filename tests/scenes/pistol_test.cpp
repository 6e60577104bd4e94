// The pistol across destinations: bought at the Canary Islands, the key to
// Mexico, which takes it, and a death sentence in the USA while it is held.
#include <gtest/gtest.h>

#include "game/dispatch.h"
#include "game_harness.h"
#include "scene_checks.h"
#include "story_keys.h"

namespace matka {
namespace {

// From a new game: the hidden choice for the holiday's 20 points, then the
// Canary Islands' way through (the winning trip's), which buys the pistol.
const std::string buy_the_pistol = "11\n\n" + story_part("winning_trip.keys", "canary");

TEST(Pistol, BoughtAtTheCanaryIslandsOpensMexicoWhichTakesItSoTheUsaLetsThePlayerIn) {
    TestGame t;
    t.play(buy_the_pistol);
    ASSERT_EQ(t.state.has_pistol, 1);
    ASSERT_EQ(t.state.visited_canary, 1);

    t.play(story_part("winning_trip.keys", "mexico"));
    EXPECT_EQ(t.state.visited_mexico, 1);
    EXPECT_EQ(t.state.has_pistol, 0);

    t.play(story_part("winning_trip.keys", "usa"));
    EXPECT_EQ(t.state.visited_usa, 1);
    // 24 hidden, 16 the Canary Islands, 3 Mexico, 4 the USA (menu picks included).
    EXPECT_EQ(t.state.points, 47);
    EXPECT_FALSE(t.headless.console.finished);
}

TEST(Pistol, HeldInTheUsaItGetsThePlayerKilled) {
    TestGame t;
    t.play(buy_the_pistol);
    t.play("2\n1\n");
    ASSERT_EQ(t.state.scene, 13);
    t.turn("\n");
    EXPECT_EQ(t.state.scene, GAME_OVER_SCENE);
    EXPECT_EQ(t.state.points, 42);  // the death earns no point
}

TEST(Pistol, LostWhenStartingOverInMexicoItCannotBeBoughtAgain) {
    TestGame t;
    t.play(buy_the_pistol);
    t.play("6\n2\n\n");
    EXPECT_EQ(t.state.points, 1);
    EXPECT_EQ(t.state.has_pistol, 0);
    EXPECT_EQ(t.state.visited_canary, 1);

    t.play("9\n\n");
    t.play("6\n\n");
    EXPECT_EQ(t.state.points, 1);
    EXPECT_FALSE(t.headless.console.finished);
}

TEST(Pistol, ARestartTakesItAway) {
    TestGame t;
    t.play(buy_the_pistol);
    t.play("12\n\n");
    EXPECT_EQ(t.state.has_pistol, 0);
    t.play("6\n\n");
}

}  // namespace
}  // namespace matka
