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

// The room a script's reader may fill: what is left below the bound, however
// many keys wait; filling it leaves no key refused.
TEST(KeyQueue, RoomIsWhatIsLeftBelowTheBound) {
    struct Case {
        std::size_t waiting;
        std::size_t room;
    } cases[] = {{0, 4095}, {1, 4094}, {1000, 3095}, {4094, 1}, {4095, 0}, {4096, 0}};
    static_assert(KEY_QUEUE_CAPACITY == 4096);
    for (const Case& c : cases) {
        KeyQueue keys;
        for (std::size_t i = 0; i < c.waiting; ++i) post_key(keys, Key::typed('a'));
        EXPECT_EQ(key_room(keys), c.room) << c.waiting << " waiting";
        for (std::size_t i = key_room(keys); i > 0; --i) post_key(keys, Key::typed('b'));
        bool below_the_bound = c.waiting < KEY_QUEUE_CAPACITY - 1;
        for (std::optional<Key> key; (key = take_key(keys));) {
            if (below_the_bound) {
                ASSERT_NE(*key, Key::of(KeyCode::unsupported)) << c.waiting;
            }
        }
    }
}

// A wait looks for a break among the keys waiting, each once: a key posted
// since the last look is seen, one taken meanwhile makes it look again, and
// nothing past the last key counts (here a Ctrl+C taken back from the end
// of the queue, whose slot still holds it).
TEST(KeyQueue, ABreakIsLookedForAmongTheWaitingKeysOnly) {
    KeyQueue keys;
    std::size_t from = 0;
    post_key(keys, Key::typed('a'));
    post_key(keys, Key::typed(0x03));
    keys.waiting.pop_back();
    EXPECT_FALSE(break_waiting(keys, from));
    EXPECT_EQ(from, 1u);
    post_key(keys, Key::of(KeyCode::ctrl_break));
    EXPECT_TRUE(break_waiting(keys, from));

    from = 5;  // keys taken since the last look
    EXPECT_TRUE(break_waiting(keys, from));
    EXPECT_EQ(from, 1u);
}

// A flood fills the queue during a wait; the Ctrl+C typed behind it takes
// the refusal's place, the last one, already looked at: the wait still
// gives way to it.
TEST(KeyQueue, ABreakBehindAFloodEndsTheWaitItArrivesIn) {
    KeyQueue keys;
    std::size_t from = 0;
    for (std::size_t i = 0; i < KEY_QUEUE_CAPACITY + 10; ++i) post_key(keys, Key::typed('a'));
    EXPECT_FALSE(break_waiting(keys, from));
    post_key(keys, Key::typed(0x03));
    EXPECT_TRUE(break_waiting(keys, from));
}

}  // namespace
}  // namespace matka
