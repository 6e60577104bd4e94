// The idle limit on a clock of the test's own: it counts from the last key
// of any kind, a wake without a key (a resize, a redraw) does not count, no
// wait runs past it, and the end is exit code 0 with the game's last words.
#include "console/idle_limit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/line_input.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

struct TestClock : Clock {
    long long now = 5000;
    long long now_ms() override { return now; }
};

// At a given time a key arrives, or the front end wakes for something
// that is no key; otherwise every wait lasts as long as it was allowed.
struct Happening {
    long long at;
    std::optional<Key> key;  // none: a wake without a key
};

struct TimedKeyboard : Keyboard {
    explicit TimedKeyboard(TestClock& c) : clock(c) {}
    void wait_for_events(KeyQueue& keys, int timeout_ms) override {
        // A limit that never ends the game would wait for ever: a stop ends
        // the test instead, and the end time shows it.
        if (++waits > 100 || timeout_ms < 0) {
            ADD_FAILURE() << "a wait without end under the idle limit";
            post_stop(keys);
            return;
        }
        if (!happenings.empty() && happenings.front().at <= clock.now + timeout_ms) {
            clock.now = happenings.front().at;
            if (happenings.front().key) post_key(keys, *happenings.front().key);
            happenings.erase(happenings.begin());
            return;
        }
        clock.now += timeout_ms;
    }
    TestClock& clock;
    std::vector<Happening> happenings;
    int waits = 0;
};

struct IdleCase {
    const char* name;
    std::vector<Happening> happenings;  // from the start, which is at 5000
    long long ends_at;
    friend void PrintTo(const IdleCase& shown, std::ostream* out) { *out << shown.name; }
};

class IdleLimitRule : public testing::TestWithParam<IdleCase> {};

TEST_P(IdleLimitRule, EndsTheGameALimitAfterTheLastKeyInItsOwnWords) {
    TestClock clock;
    TimedKeyboard keyboard(clock);
    keyboard.happenings = GetParam().happenings;
    HeadlessDisplay display;
    AccountRecord account;
    Console console(display, keyboard);
    console.account_readers.push_back(&account);
    start_idle_limit(console.idle, clock, 1000);
    set_screen_mode(console, 12);
    read_number(console, "");
    EXPECT_TRUE(console.finished);
    EXPECT_EQ(console.exit_code, 0);
    EXPECT_EQ(clock.now, GetParam().ends_at);
    ASSERT_FALSE(account.entries.empty());
    EXPECT_EQ(account.entries.back().event.kind, AccountKind::end);
    EXPECT_EQ(account.entries.back().text, IDLE_FAREWELL);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, IdleLimitRule,
    testing::Values(IdleCase{"NoKey", {}, 6000},
                    IdleCase{"ALoneEsc", {{5600, Key::of(KeyCode::escape)}}, 6600},
                    IdleCase{"ARefusedKey", {{5600, Key::of(KeyCode::unsupported)}}, 6600},
                    IdleCase{"TwoKeys", {{5300, Key::typed('1')}, {5900, Key::typed('2')}}, 6900},
                    IdleCase{"AWakeWithoutAKey", {{5600, std::nullopt}}, 6000}),
    [](const testing::TestParamInfo<IdleCase>& shown) { return shown.param.name; });

// Without a limit nothing of it shows: the end of input ends the game with
// no last words.
TEST(IdleLimit, WithoutALimitTheEndSaysNothingMore) {
    Headless h;
    h.keep_account();
    set_screen_mode(h.console, 12);
    read_number(h.console, "");
    ASSERT_FALSE(h.account.entries.empty());
    EXPECT_EQ(h.account.entries.back().text, "");
}

}  // namespace
}  // namespace matka
