#include "console/music.h"

#include "console/console.h"
#include "console/changes.h"
#include "console/screen.h"
#include "console/waiting.h"

namespace matka {

namespace {

using Lock = std::unique_lock<std::mutex>;

ClockTick tick_locked(Music& music) {
    bool was_playing = music.player.playing;
    TickResult result = player_tick(music.player, music.queue);
    if (result.taken && music.test_hooks.keep_history) music.test_hooks.history.push_back(music.player.sounding);
    // Wake the game's thread when room appears or the tune has ended.
    if (result.taken || (was_playing && !music.player.playing)) music.changed.notify_all();
    return ClockTick{result.frequency, music.player.playing, music.player.playing && music.player.ticks_left > 0 ? music.player.ticks_left : 0};
}

// The virtual clock runs on to its next change that a wait can see: an
// entry taken from the queue or the tune's end. Nothing else moves while it
// runs (no keys arrive), so one step to the change is the same as the ticks
// one at a time, without a lock and a look at the keys on each.
void run_virtual_clock_to_change(Music& music) {
    player_finish_sounding(music.player);
    (void)tick_locked(music);
}

// A clock thread, or a test, waits here: for the real clock, or by running
// the virtual one.
void wait_for_change(Music& music, Lock& lock) {
    if (music.clock_attached)
        music.changed.wait(lock);
    else
        (void)tick_locked(music);
}

void start_playing(Music& music) {
    if (music.player.playing) return;
    music.player.playing = true;
    music.changed.notify_all();  // a clock may be asleep in wait_for_music
}

// The game's thread waits here until `done` (called under the lock) holds.
// The virtual clock runs at once; for a real one the screen is drawn, and
// the front end handles its events meanwhile: when nobody is left to wait
// for (a stop, the window closed) the program ends, and the wait with it.
// A Ctrl+C or Ctrl+Break among the keys waiting ends the wait at once
// (false), so that a break never waits behind the tunes of keys typed
// before it.
template <typename Done>
bool wait_on_clock(Console& console, Done done) {
    Music& music = console.music;
    bool drawn = false;
    std::size_t looked_at = 0;
    for (;;) {
        {
            Lock lock(music.mutex);
            if (done()) return true;
        }
        if (break_waiting(console.keys, looked_at)) return false;
        {
            Lock lock(music.mutex);
            if (!music.clock_attached) {
                run_virtual_clock_to_change(music);
                continue;
            }
        }
        if (!drawn) {
            draw_screen(console);
            drawn = true;
        }
        wait_for_front_end(console, MUSIC_WAIT_SLICE_MS);
        if (nobody_waits(console.keys)) {
            end_program(console, 0);
            return false;
        }
    }
}

// Appends one entry whole; when the queue is full it starts the player and
// waits until the clock has taken an entry out. While a break waits, the
// rest of the tune is not queued.
void append(Console& console, MusicEntry entry) {
    Music& music = console.music;
    bool room = wait_on_clock(console, [&] {
        if (!queue_full(music.queue)) return true;
        start_playing(music);
        return false;
    });
    if (!room) return;
    Lock lock(music.mutex);
    queue_push(music.queue, entry);
    music.beep_last = false;
}

void wait_until_quiet(Console& console) {
    wait_on_clock(console, [&] { return !console.music.player.playing; });
}

}  // namespace

void play_music(Console& console, std::string_view music_string) {
    if (console.finished) return;
    Music& music = console.music;
    MusicReader reader(music_string);
    MusicEntry entry;
    ReadResult result;
    while ((result = read_music_entry(reader, music.state, entry)) == ReadResult::entry) {
        append(console, entry);
        if (console.finished) return;
    }
    if (result == ReadResult::error) {
        illegal_function_call(console);
        return;
    }
    {
        Lock lock(music.mutex);
        if (!queue_empty(music.queue)) start_playing(music);
    }
    if (!music.state.background) wait_until_quiet(console);
}

bool music_playing(Console& console) {
    Lock lock(console.music.mutex);
    return console.music.player.playing;
}

void beep(Console& console) {
    if (console.finished) return;
    Music& music = console.music;
    {
        Lock lock(music.mutex);
        if (music.beep_last && music.player.playing) return;
    }
    // Nobody is there to hear it: the input has ended, so the keys left are
    // taken at once and the line ends as any line cut off by the end does.
    if (nobody_waits(console.keys)) return;
    // The beep waits for the tune to end, and gives way to a break.
    bool quiet = wait_on_clock(console, [&] { return !music.player.playing; });
    if (!quiet) return;
    Lock lock(music.mutex);
    queue_push(music.queue, MusicEntry{BEEP_FREQUENCY, BEEP_TICKS});
    music.beep_last = true;
    start_playing(music);
}

void stop_music(Console& console) {
    Music& music = console.music;
    Lock lock(music.mutex);
    player_stop(music.player, music.queue);
    music.changed.notify_all();
}

void attach_clock(Music& music) {
    Lock lock(music.mutex);
    music.clock_attached = true;
}

void detach_clock(Music& music) {
    Lock lock(music.mutex);
    music.clock_attached = false;
    music.changed.notify_all();
}

ClockTick music_tick(Music& music) {
    Lock lock(music.mutex);
    ++music.test_hooks.clock_calls;
    return tick_locked(music);
}

ClockTick music_ticks(Music& music, int ticks) {
    Lock lock(music.mutex);
    ++music.test_hooks.clock_calls;
    ClockTick tick = tick_locked(music);
    for (int i = 1; i < ticks && tick.playing; ++i) tick = tick_locked(music);
    return tick;
}

bool wait_for_silence(Music& music, const std::atomic<bool>& running, std::chrono::milliseconds quiet) {
    Lock lock(music.mutex);
    auto gone = [&] { return !music.clock_attached || !running.load(); };
    for (;;) {
        music.changed.wait(lock, [&] { return !music.player.playing || gone(); });
        if (gone()) return false;
        if (!music.changed.wait_for(lock, quiet, [&] { return music.player.playing || gone(); })) return true;
        if (gone()) return false;
    }
}

bool sleep_while_playing(Music& music, std::chrono::steady_clock::time_point until, const std::atomic<bool>& running) {
    Lock lock(music.mutex);
    auto interrupted = [&] { return !music.player.playing || !music.clock_attached || !running.load(); };
    return !music.changed.wait_until(lock, until, interrupted);
}

bool wait_for_music(Music& music, const std::atomic<bool>& running) {
    Lock lock(music.mutex);
    music.changed.wait(lock, [&] { return music.player.playing || !music.clock_attached || !running.load(); });
    return music.clock_attached && running.load();
}

void wake_clocks(Music& music) {
    Lock lock(music.mutex);
    music.changed.notify_all();
}

std::vector<int> advance_music(Music& music, int ticks) {
    std::vector<int> sounded;
    sounded.reserve(static_cast<std::size_t>(ticks > 0 ? ticks : 0));
    for (int i = 0; i < ticks; ++i) sounded.push_back(music_tick(music).frequency);
    return sounded;
}

void wait_until_quiet(Music& music) {
    Lock lock(music.mutex);
    while (music.player.playing) wait_for_change(music, lock);
}

MusicStatus music_status(Music& music) {
    Lock lock(music.mutex);
    return MusicStatus{music.player.playing, music.queue.count, music.player.sounding.frequency,
                       music.player.entries_taken, music.player.ticks_played};
}

}  // namespace matka
