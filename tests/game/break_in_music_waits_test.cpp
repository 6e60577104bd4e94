// Enter held at the menu, then Ctrl+C: every Enter restarts the game with a
// tune, and the tunes pile up in the music queue. The Ctrl+C waiting behind
// them ends every wait for the music at once, so the break shows while the
// tunes would still be playing.
#include <gtest/gtest.h>

#include "console/music.h"
#include "frontends/headless/headless.h"
#include "fixture_story.h"
#include "game/game.h"

namespace matka {
namespace {

TEST(BreakInMusicWaits, ACtrlCBehindHeldEnterEndsEveryWaitForTheTunes) {
    Headless h;
    attach_clock(h.console.music);  // a real clock that never moves: no tune ever ends
    int waits = 0;
    h.keyboard.on_timed_wait = [&] {
        if (++waits == 1000) post_stop(h.console.keys);  // a wait that never gives way
    };
    for (int i = 0; i < 40; ++i) post_key(h.console.keys, Key::of(KeyCode::enter));
    post_key(h.console.keys, Key::typed(0x03));
    run_game(h.console, fixture_story());
    EXPECT_LT(waits, 1000) << "the break waited behind the tunes";
    bool broke = false;
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        broke = broke || row_text(h.display.screen, row).ends_with("*Break*");
    EXPECT_TRUE(broke);
    detach_clock(h.console.music);
}

}  // namespace
}  // namespace matka
