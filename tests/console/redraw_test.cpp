// A resize or a lost screen posted by a front end: at the console's next
// wait the display is handed everything it was last given, as it was, even
// with keys still waiting for the game, which keep their order.
#include <gtest/gtest.h>

#include <vector>

#include "console/line_input.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

struct Draw {
    ScreenGrid grid;
    CursorMark cursor;
    bool everything;
    bool lost;
};

struct RecordingDisplay : HeadlessDisplay {
    void draw(const ScreenChanges& changes) override {
        HeadlessDisplay::draw(changes);
        draws.push_back({changes.grid, changes.cursor, changes.everything, changes.lost});
    }
    std::vector<Draw> draws;
};

// Posts the keys of "12" and Enter at the first wait, with a resize after them.
struct ResizingKeyboard : Keyboard {
    void wait_for_events(KeyQueue& keys, int) override {
        if (posted) return post_end_of_input(keys);
        posted = true;
        for (Key key : keys_for("12\r")) post_key(keys, key);
        post_resize(keys);
    }
    bool posted = false;
};

TEST(Redraw, AResizeRedrawsWhatWasShownAheadOfTheKeysWaiting) {
    RecordingDisplay display;
    ResizingKeyboard keyboard;
    Console console(display, keyboard);
    set_screen_mode(console, 12);
    print_text(console, Cp437String("Kohde"));
    EXPECT_EQ(read_number(console, ""), 12.0f);
    ASSERT_GE(display.draws.size(), 2u);
    // The first draw after the blank is of everything; then the redraw of
    // that same screen and cursor, before any key was taken.
    EXPECT_TRUE(display.draws[0].everything);
    EXPECT_FALSE(display.draws[0].lost);
    const Draw& redraw = display.draws[1];
    EXPECT_TRUE(redraw.everything && redraw.lost);
    EXPECT_EQ(redraw.grid, display.draws[0].grid);
    EXPECT_EQ(redraw.cursor, display.draws[0].cursor);
    EXPECT_EQ(row_text(redraw.grid, 1), "Kohde?");
    for (std::size_t i = 2; i < display.draws.size(); ++i) EXPECT_FALSE(display.draws[i].lost) << i;
}

}  // namespace
}  // namespace matka
