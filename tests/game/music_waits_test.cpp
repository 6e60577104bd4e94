// The game waiting for a real music clock: two deaths in quick succession
// pile up the game-over tunes, so the game waits for room in the music
// queue. The player must see the screen as it is meanwhile, and a front end
// must still be able to end the program.
#include <gtest/gtest.h>

#include "console/music.h"
#include "frontends/headless/headless.h"
#include "fixture_story.h"
#include "game/game.h"

namespace matka {
namespace {

// Home's quick death twice, with a record name between.
constexpr const char* TWO_QUICK_DEATHS = "10\n6\n\nVille\n1\n10\n6\n\n";

TEST(MusicWaits, TheScreenIsDrawnBeforeTheGameWaitsForTheClock) {
    Headless h;
    attach_clock(h.console.music);  // a real clock, driven from the test below
    int waits = 0;
    bool shown_as_it_is = true;
    h.keyboard.on_timed_wait = [&] {
        ++waits;
        shown_as_it_is = shown_as_it_is && h.display.screen == h.console.screen;
        advance_music(h.console.music, 200);
    };
    h.type(TWO_QUICK_DEATHS);
    run_game(h.console, fixture_story());
    EXPECT_GT(waits, 0);
    EXPECT_TRUE(shown_as_it_is);
    detach_clock(h.console.music);
}

TEST(MusicWaits, AStopWhileTheGameWaitsForTheClockEndsTheProgramAtOnce) {
    Headless h;
    attach_clock(h.console.music);
    int waits = 0;
    h.keyboard.on_timed_wait = [&] {
        ++waits;
        post_stop(h.console.keys);  // the window closed, a signal: nothing plays the music on
    };
    h.type(TWO_QUICK_DEATHS);
    EXPECT_EQ(run_game(h.console, fixture_story()), 0);
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(h.console.finished);
    EXPECT_TRUE(h.display.restored);
    detach_clock(h.console.music);
}

}  // namespace
}  // namespace matka
