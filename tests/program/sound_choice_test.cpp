// Whether the real program sounds, decided once for every front end: the
// sound device (SDL's disk driver, writing what it plays to a file) gets
// the welcome tune unless --mute, or a session over SSH without --sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace matka {
namespace {

// The graphics libraries behind SDL's offscreen window keep memory to the
// end (not the game's, nor its to free): a sanitizer build of the window
// leaves leak checking to the tests of the game's own memory.
std::string window_sanitizer_options() {
    const char* before = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (before != nullptr ? before : "") + ":detect_leaks=0";
}

struct SoundCase {
    const char* name;
    std::vector<std::string> options;
    bool over_ssh;
    bool sounds;
    friend void PrintTo(const SoundCase& shown, std::ostream* out) { *out << shown.name; }
};

class SoundChoice : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundChoice, TheDeviceGetsTheTuneUnlessSilenced) {
    const SoundCase& c = GetParam();
    char folder_template[] = "/tmp/matka-sound-choice-XXXXXX";
    ASSERT_NE(mkdtemp(folder_template), nullptr);
    std::filesystem::path folder = folder_template;
    std::filesystem::path played = folder / "played.raw";
    std::vector<std::string> environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + played.string(),
                                            "SDL_VIDEODRIVER=offscreen",
                                            c.over_ssh ? "SSH_CONNECTION=10.0.0.2 50000 10.0.0.1 22" : "SSH_CONNECTION"};
    if (c.options[0] == "--window") environment.push_back(window_sanitizer_options());
    // A silent input that stays open: the idle limit (3 s, time enough for
    // the device on a busy machine) ends the game.
    std::vector<std::string> command = {"/bin/sh", "-c", "sleep 5 | exec \"$0\" \"$@\" --idle-timeout 0.05",
                                        MATKA_BINARY};
    command.insert(command.end(), c.options.begin(), c.options.end());
    Finished run = run_program(command, "", environment);
    std::error_code error;
    auto size = std::filesystem::file_size(played, error);
    std::filesystem::remove_all(folder);
    if (run.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << run.err;
    EXPECT_EQ(run.exit_code, 0) << run.err;
    if (c.sounds)
        EXPECT_GT(error ? 0 : size, 0u) << "no sound reached the device";
    else
        EXPECT_TRUE(error) << "the device was opened: " << size << " bytes";
}

INSTANTIATE_TEST_SUITE_P(
    FrontEnds, SoundChoice,
    testing::Values(SoundCase{"Plain", {"--plain"}, false, true}, SoundCase{"PlainMuted", {"--plain", "--mute"}, false, false},
                    SoundCase{"PlainOverSsh", {"--plain"}, true, false},
                    SoundCase{"PlainOverSshWithSound", {"--plain", "--sound"}, true, true},
                    SoundCase{"Window", {"--window"}, false, true},
                    SoundCase{"WindowMuted", {"--window", "--mute"}, false, false},
                    SoundCase{"WindowOverSsh", {"--window"}, true, false}),
    [](const testing::TestParamInfo<SoundCase>& shown) { return shown.param.name; });

}  // namespace
}  // namespace matka
