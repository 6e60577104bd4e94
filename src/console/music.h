// Music strings played in the background, and the line editor's beep.
//
// The game's thread reads a music string into tones and silences and appends
// them to the queue; a tick clock plays them, 1193180/2048 ticks a second.
// Three clocks can drive the player, each a ToneOutput (platform.h) but the
// last:
// - an audio output (frontends/audio) calls music_tick() as its samples go
//   out and sounds the frequency it returns;
// - without a device, or muted, a steady-clock thread does the same silently
//   (console/steady_clock_output.h);
// - with no clock attached (the headless front end, tests) the clock is
//   virtual: it advances only when the game would otherwise wait (for room in
//   the queue, or the beep for a tune to end), tick by tick at once, so a
//   console without a clock never blocks. Tests advance it with music_tick().
// While the game waits for a real clock it draws the screen first and the
// front end goes on handling its events; a stop (the window closed, a
// signal) ends the program at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "console/music_notation.h"
#include "console/music_player.h"

namespace matka {

struct Console;

// The beep: a short tone through the same player.
constexpr int BEEP_FREQUENCY = 800;
constexpr int BEEP_TICKS = 146;  // about a quarter second

struct Music {
    MusicState state;  // touched by the game's thread only

    // The rest is shared with the clock and guarded by `mutex`.
    std::mutex mutex;
    std::condition_variable changed;  // an entry taken, the player started or stopped, the clock gone
    MusicQueue queue;
    MusicPlayer player;
    bool clock_attached = false;
    bool beep_last = false;  // the last entry queued is the beep: while it plays, it is all that plays

    // Test hooks: with keep_history set, every entry is recorded as it
    // starts; clock_calls counts the calls of a clock (music_tick, music_ticks).
    struct TestHooks {
        bool keep_history = false;
        std::vector<MusicEntry> history;
        std::uint64_t clock_calls = 0;
    } test_hooks;
};

void play_music(Console& console, std::string_view music_string);
bool music_playing(Console& console);
// The editor's refusal tone; waits while a tune is playing. A refusal while
// the last beep still sounds adds nothing (no wait, no second beep), and a
// Ctrl+C typed meanwhile ends the wait for a tune without a beep, so a held
// key never piles up dead time in front of the keys after it.
void beep(Console& console);
// end_program: the tune stops at once, waiting notes are dropped.
void stop_music(Console& console);

// The clock's side.
struct ClockTick {
    int frequency = 0;     // Hz to sound until the next tick; 0 is silence
    bool playing = false;  // false once everything queued has played
    // Ticks after this one that go by before the player next changes (takes
    // the next entry or stops): a clock that sounds nothing may sleep them.
    int unchanged_ticks = 0;
};
void attach_clock(Music& music);  // a real clock drives the player from now on
void detach_clock(Music& music);  // back to the virtual clock; wakes a clock waiting for work
ClockTick music_tick(Music& music);
// `ticks` ticks at once (at least one): the last one's result.
ClockTick music_ticks(Music& music, int ticks);
// Blocks until the player has something to play (true), or the clock has
// been detached or `running` turned false (false): a clock thread sleeps here
// while no music plays.
bool wait_for_music(Music& music, const std::atomic<bool>& running);
// Blocks while the player plays, then until it has stayed stopped for
// `quiet` (true); false as soon as the clock has been detached or `running`
// turned false. An audio output closes its device after such a silence.
bool wait_for_silence(Music& music, const std::atomic<bool>& running, std::chrono::milliseconds quiet);
// Sleeps until `until` while the player plays (true); false at once when it
// has been stopped, the clock detached or `running` turned false. A silent
// clock waits for its next tick here.
bool sleep_while_playing(Music& music, std::chrono::steady_clock::time_point until, const std::atomic<bool>& running);
// Wakes every clock asleep in wait_for_music, wait_for_silence or
// sleep_while_playing, to look at
// `running` again.
void wake_clocks(Music& music);

// The virtual clock moved on by `ticks` ticks: the frequency sounded on each.
std::vector<int> advance_music(Music& music, int ticks);

// Until nothing plays: waits for the attached clock, or runs the virtual one.
// The game's own waits (play_music, beep) also keep the front end going.
void wait_until_quiet(Music& music);

// A consistent snapshot for tests and diagnostics.
struct MusicStatus {
    bool playing = false;
    std::size_t waiting = 0;  // entries queued besides the sounding one
    int frequency = 0;        // of the sounding entry
    std::uint64_t entries_taken = 0;
    std::uint64_t ticks_played = 0;
};
MusicStatus music_status(Music& music);

}  // namespace matka
