// Whatever a player presses, the game holds together: thousands of keys,
// mostly answers and Enter but every other key too, never crash it, never
// reach a fatal error, never store a scene without a block, and leave every
// flag at 0 or 1. (Run under the sanitizers by ./test.)
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "game/dispatch.h"
#include "game_harness.h"

namespace matka {
namespace {

constexpr int LAST_KEY_CODE = static_cast<int>(KeyCode::end_of_input) - 1;

// Mostly answers the game can act on (a small number and Enter, now and then
// a word of the school quiz), and now and then any key at all but the two
// that end the program, which would end the game early.
void press_random_input(Headless& h, std::mt19937& random) {
    static const char* const words[] = {"lukien\n", "olette laulaneet\n", "tuoleitta\n", "198500\n", "165\n"};
    int roll = static_cast<int>(random() % 100);
    if (roll < 60) {
        h.type(std::to_string(1 + random() % 6) + "\n");
    } else if (roll < 63) {
        h.type(words[random() % std::size(words)]);
    } else if (roll < 75) {
        static const std::string bytes = "0123456789.-e,&H ";
        h.press(Key::typed(static_cast<std::uint8_t>(bytes[random() % bytes.size()])));
    } else if (roll < 85) {
        h.press(Key::of(KeyCode::enter));
    } else {
        for (;;) {
            Key key = Key::of(static_cast<KeyCode>(random() % (LAST_KEY_CODE + 1)), static_cast<std::uint8_t>(random()));
            bool ends_program = key.code == KeyCode::ctrl_break || (key.code == KeyCode::character && key.byte == 0x03);
            if (!ends_program) {
                h.press(key);
                return;
            }
        }
    }
}

void expect_sound_state(const TestGame& t, unsigned seed) {
    const GameState& s = t.state;
    for (float flag : {s.game_completed, s.has_pistol, s.has_school_certificate, s.has_lazed})
        EXPECT_TRUE(flag == 0 || flag == 1) << "seed " << seed;
    for (const Destination& destination : the_story().destinations) {
        float visited = s.*destination.visited;
        EXPECT_TRUE(visited == 0 || visited == 1) << "seed " << seed << " destination " << destination.number;
    }
    EXPECT_TRUE(s.scene == static_cast<float>(static_cast<int>(s.scene)) && has_block(t.game, static_cast<int>(s.scene)))
        << "seed " << seed << " scene " << s.scene;
    for (const Cell& cell : t.headless.console.screen.cells) EXPECT_LE(cell.color, 15) << "seed " << seed;
}

TEST(RandomPlay, AnyKeysKeepTheGameWhole) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        TestGame t;
        for (int i = 0; i < 2000; ++i) press_random_input(t.headless, random);
        while (!t.headless.keyboard.keys.empty() && !t.headless.console.finished) run_turn(t.game);
        EXPECT_EQ(t.headless.console.exit_code, 0) << "seed " << seed;
        expect_sound_state(t, seed);
        if (HasFailure()) break;
    }
}

TEST(RandomPlay, EndOfInputAnywhereEndsTheProgramCleanly) {
    for (unsigned seed = 100; seed < 160; ++seed) {
        std::mt19937 random(seed);
        Headless h;
        int inputs = static_cast<int>(random() % 200);
        for (int i = 0; i < inputs; ++i) press_random_input(h, random);
        EXPECT_EQ(run_game(h.console, the_story()), 0) << "seed " << seed;
        EXPECT_TRUE(h.display.restored) << "seed " << seed;
    }
}

}  // namespace
}  // namespace matka
