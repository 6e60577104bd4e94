// How long the game's own work takes between two key presses: a whole turn
// (header, blanking, the menu, the read), the number forms, and a whole trip.
#include <benchmark/benchmark.h>

#include <string>

#include <sys/resource.h>

#include "console/number_format.h"
#include "console/number_parse.h"
#include "game_harness.h"
#include "story_keys.h"

namespace matka {
namespace {

void BM_MenuTurn(benchmark::State& state) {
    TestGame t;
    for (auto _ : state) t.turn("10.5\n");  // in range, no option: the menu again
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_MenuTurn);

void BM_FormatNumber(benchmark::State& state) {
    float value = 1234567.0f;
    for (auto _ : state) benchmark::DoNotOptimize(format_number(value));
}
BENCHMARK(BM_FormatNumber);

void BM_ParseNumber(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(parse_number("  1 234.5e-3  "));
}
BENCHMARK(BM_ParseNumber);

// The winning trip without the school, the record's name and the goodbye.
const std::string CANONICAL_TRIP = story_keys("winning_trip.keys", {"school"});

// The whole game's memory is small enough to read off the process: the peak
// resident size after playing trips over and over.
void BM_WholeTrip(benchmark::State& state) {
    for (auto _ : state) {
        TestGame t;
        t.play(CANONICAL_TRIP);
        benchmark::DoNotOptimize(t.state.points);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_WholeTrip);

}  // namespace
}  // namespace matka
