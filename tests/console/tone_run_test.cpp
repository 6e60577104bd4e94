// A tone output without a thread of its own is run by the console before
// each of its waits, and the wait lasts no longer than the output asks: the
// keyboard never runs it, and a prompt's endless wait wakes in time for the
// next tones.
#include <gtest/gtest.h>

#include <vector>

#include "console/console.h"
#include "console/waiting.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

// Records each wait's timeout and how many runs came before it.
struct RecordingKeyboard : Keyboard {
    explicit RecordingKeyboard(const int& runs_so_far) : runs(runs_so_far) {}
    void wait_for_events(KeyQueue&, int timeout_ms) override { waits.push_back({timeout_ms, runs}); }
    struct Wait {
        int timeout_ms;
        int runs_before;
    };
    const int& runs;
    std::vector<Wait> waits;
};

struct AskingOutput : ToneOutput {
    bool start(Music&) override { return true; }
    void stop() override {}
    int run_due() override { return ++runs, due_ms; }
    int due_ms = -1;
    int runs = 0;
};

TEST(ToneRun, TheOutputRunsBeforeEachWaitWhichLastsNoLongerThanItAsks) {
    struct Case {
        int due_ms;
        int wait_ms;
        int expected_ms;
    };
    for (Case c : {Case{-1, -1, -1}, Case{-1, 10, 10}, Case{25, -1, 25}, Case{25, 10, 10}, Case{5, 10, 5},
                   Case{0, -1, 0}}) {
        AskingOutput output;
        output.due_ms = c.due_ms;
        HeadlessDisplay display;
        RecordingKeyboard keyboard(output.runs);
        Console console(display, keyboard);
        console.tone_output = &output;
        wait_for_front_end(console, c.wait_ms);
        wait_for_front_end(console, c.wait_ms);
        ASSERT_EQ(keyboard.waits.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(keyboard.waits[i].timeout_ms, c.expected_ms) << c.due_ms << " " << c.wait_ms;
            EXPECT_EQ(keyboard.waits[i].runs_before, static_cast<int>(i) + 1);
        }
    }
}

}  // namespace
}  // namespace matka
