/*
 * Joins the front end's parts to a console and a sound that live for one call, plays the story on
 * them, and ranks the failures into an exit code. Both use the front end's objects through
 * references and plain pointers, so it must outlive the call.
 */
#include "program/runner.h"

#include <chrono>
#include <vector>

#include "console/console.h"
#include "console/sound.h"
#include "game/game.h"
#include "scenes/the_story.h"

namespace matka {

namespace {

// The idle limit's real time.
struct SteadyClock : Clock {
    long long now_ms() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

int run_on(FrontEnd& front_end, const Options& options, DayBestStore* day_best) {
    Console console(*front_end.display, *front_end.keyboard);
    SteadyClock clock;
    start_idle_limit(console.idle, clock, options.idle_timeout_ms);
    for (auto& reader : front_end.account_readers) console.account_readers.push_back(reader.get());
    std::vector<ToneOutput*> outputs;
    for (auto& output : front_end.tone_outputs) outputs.push_back(output.get());
    // Built after the console because it uses the console's music, and so destroyed before it.
    Sound sound(console.music, outputs, front_end.tone_start);
    // The console runs the output that started before each of its waits.
    console.tone_output = sound.started_output();
    if (front_end.tone_start == Sound::Start::when_told)
        console.before_first_wait = [&sound, &console] {
            // Outputs start only now, so the pointer taken above has to be fetched again.
            sound.start_outputs();
            console.tone_output = sound.started_output();
        };
    return run_game(console, the_story(), day_best);
}

int exit_code_for(int game_code, bool output_failed, bool transcript_incomplete) {
    if (output_failed) return EXIT_OUTPUT_FAILED;
    // An incomplete transcript replaces only a 0; any other game code is kept.
    if (transcript_incomplete && game_code == 0) return EXIT_TRANSCRIPT_INCOMPLETE;
    return game_code;
}

}  // namespace matka
