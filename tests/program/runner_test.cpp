// The runner on a headless front end: when the tone outputs are started
// relative to the first screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontends/headless/headless.h"
#include "program/runner.h"

namespace matka {
namespace {

// Notes what the display showed when it was started, and then declines, so
// the game goes on with the virtual clock.
struct WatchingOutput : ToneOutput {
    explicit WatchingOutput(const HeadlessDisplay& d) : display(d) {}
    bool start(Music&) override {
        ++starts;
        draws_before_start = display.draws;
        for (int row = 1; row <= SCREEN_ROWS; ++row)
            if (row_text(display.screen, row).starts_with("?")) prompt_shown = true;
        return false;
    }
    void stop() override {}
    const HeadlessDisplay& display;
    int starts = 0;
    int draws_before_start = -1;
    bool prompt_shown = false;
};

struct StartCase {
    Sound::Start start;
    bool after_first_screen;
};

class ToneOutputStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ToneOutputStart, ComesBeforeOrAfterTheFirstScreenAsTheFrontEndAsks) {
    FrontEnd front_end;
    auto display = std::make_unique<HeadlessDisplay>();
    auto output = std::make_unique<WatchingOutput>(*display);
    WatchingOutput& watched = *output;
    front_end.display = std::move(display);
    front_end.keyboard = std::make_unique<ScriptedKeyboard>();  // no keys: the input ends at the menu
    front_end.tone_outputs.push_back(std::move(output));
    front_end.tone_start = GetParam().start;

    EXPECT_EQ(run_on(front_end), 0);
    EXPECT_EQ(watched.starts, 1);
    if (GetParam().after_first_screen) {
        EXPECT_GE(watched.draws_before_start, 1);
        EXPECT_TRUE(watched.prompt_shown) << "the menu's prompt was not on the screen yet";
    } else {
        EXPECT_EQ(watched.draws_before_start, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Runner, ToneOutputStart,
                         ::testing::Values(StartCase{Sound::Start::when_told, true},
                                           StartCase{Sound::Start::at_once, false}),
                         [](const ::testing::TestParamInfo<StartCase>& param_info) {
                             return std::string(param_info.param.after_first_screen ? "WhenTold" : "AtOnce");
                         });

}  // namespace
}  // namespace matka
