// The key queue's own rules: what comes after the end of input, a script's
// keys at a break, and the bound on what waits.
#include "console/key_queue.h"

#include <gtest/gtest.h>

#include "console/line_input.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

TEST(KeyQueue, AKeyPostedAfterTheEndOfInputIsNeverTaken) {
    KeyQueue keys;
    post_key(keys, Key::typed('a'));
    post_end_of_input(keys);
    post_key(keys, Key::typed('b'));  // a window's key event behind its close, say
    EXPECT_EQ(take_key(keys), Key::typed('a'));
    EXPECT_EQ(take_key(keys), Key::of(KeyCode::end_of_input));
    post_key(keys, Key::typed('c'));
    EXPECT_EQ(take_key(keys), Key::of(KeyCode::end_of_input));
}

// Ctrl+C, then "x" already waiting: a person's x was typed before the
// message and does not count as its key press; a script's x is its next
// key, and nothing is lost.
TEST(KeyQueue, AtABreakAScriptsKeysAreKeptAndAPersonsTypedAheadAreNot) {
    for (bool scripted : {true, false}) {
        Headless h;
        set_screen_mode(h.console, 12);
        h.console.keys.scripted = scripted;
        int fresh_key_waits = 0;
        h.keyboard.on_key_request = [&] {
            if (row_text(h.display.screen, 2) == "Hit any key to return to system") ++fresh_key_waits;
        };
        for (Key key : keys_for("\x03x")) post_key(h.console.keys, key);
        read_number(h.console, "");
        EXPECT_EQ(row_text(h.console.screen, 1), "? *Break*");
        EXPECT_TRUE(h.console.finished);
        EXPECT_EQ(fresh_key_waits, scripted ? 0 : 1) << (scripted ? "a script" : "a person");
    }
}

// A flood: the queue holds its bound, the keys past it wait as one refused
// key, and a Ctrl+C typed behind them still gets in.
TEST(KeyQueue, AFloodStopsAtTheBoundAsOneRefusalAndABreakStillGetsIn) {
    KeyQueue keys;
    for (std::size_t i = 0; i < 3 * KEY_QUEUE_CAPACITY; ++i) post_key(keys, Key::typed('a'));
    EXPECT_EQ(key_room(keys), 0u);
    post_key(keys, Key::typed(0x03));
    post_key(keys, Key::typed('a'));
    EXPECT_EQ(keys.waiting.size(), KEY_QUEUE_CAPACITY);
    for (std::size_t i = 0; i + 1 < KEY_QUEUE_CAPACITY; ++i) ASSERT_EQ(take_key(keys), Key::typed('a')) << i;
    EXPECT_EQ(take_key(keys), Key::typed(0x03));
    EXPECT_EQ(take_key(keys), std::nullopt);
    EXPECT_EQ(key_room(keys), KEY_QUEUE_CAPACITY - 1);

    for (std::size_t i = 0; i < KEY_QUEUE_CAPACITY + 5; ++i) post_key(keys, Key::typed('b'));
    for (std::size_t i = 0; i + 1 < KEY_QUEUE_CAPACITY; ++i) take_key(keys);
    EXPECT_EQ(take_key(keys), Key::of(KeyCode::unsupported));  // the editor refuses it with its beep
    post_key(keys, Key::typed('c'));  // room again: taken as typed
    EXPECT_EQ(take_key(keys), Key::typed('c'));
}

}  // namespace
}  // namespace matka
