// The music player's costs: reading and queueing a tune on the game's
// thread, and one tick on the clock's (an audio callback runs a few of these
// per buffer, so it must stay tiny).
#include <benchmark/benchmark.h>

#include "console/music.h"
#include "frontends/headless/headless.h"

namespace {

void BM_QueueWelcomeTune(benchmark::State& state) {
    matka::Headless headless;
    for (auto _ : state) {
        matka::play_music(headless.console, "mbl8o2 cdefgeceg2");
        matka::stop_music(headless.console);
    }
}
BENCHMARK(BM_QueueWelcomeTune);

void BM_TickWhilePlaying(benchmark::State& state) {
    matka::Headless headless;
    matka::Music& music = headless.console.music;
    for (auto _ : state) {
        if (!matka::music_status(music).playing) {
            state.PauseTiming();
            matka::play_music(headless.console, "mbl8o2 cdefgeceg2");
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(matka::music_tick(music));
    }
}
BENCHMARK(BM_TickWhilePlaying);

}  // namespace
