// The queue of tones and silences waiting to be played, and the player that
// a tick clock drives through it. Plain data: the locking is music.cpp's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/music_notation.h"

namespace matka {

// The timer clock of the tone output and the player's tick: 2048 of its
// cycles, about 1.7164 ms.
constexpr int TIMER_CLOCK_HZ = 1193180;
constexpr int TICK_CLOCK_CYCLES = 2048;

// Entries that may wait besides the one that is sounding.
constexpr std::size_t MUSIC_QUEUE_CAPACITY = 38;

// First in, first out, in a fixed ring: appending never allocates.
struct MusicQueue {
    std::array<MusicEntry, MUSIC_QUEUE_CAPACITY> entries{};
    std::size_t first = 0;
    std::size_t count = 0;
};

bool queue_full(const MusicQueue& queue);
bool queue_empty(const MusicQueue& queue);
void queue_push(MusicQueue& queue, MusicEntry entry);  // only when not full
MusicEntry queue_pop(MusicQueue& queue);              // only when not empty
void queue_clear(MusicQueue& queue);

struct MusicPlayer {
    bool playing = false;  // the timer runs: started by play_music, stopped when all has played
    MusicEntry sounding;   // the entry being played
    int ticks_left = 0;    // of the sounding entry
    std::uint64_t entries_taken = 0;
    std::uint64_t ticks_played = 0;  // ticks on which an entry sounded (tone or silence)
};

struct TickResult {
    int frequency = 0;    // to sound until the next tick; 0 is silence
    bool taken = false;   // a new entry started on this tick
};

// One tick. While playing: when the sounding entry is used up the next one is
// taken on this same tick, so entries follow without a gap; when none is left
// the player stops and the tone goes off. Idle: nothing happens.
TickResult player_tick(MusicPlayer& player, MusicQueue& queue);

// The ticks the sounding entry has left pass at once, as that many calls of
// player_tick would pass them: a virtual clock's way to its next change.
void player_finish_sounding(MusicPlayer& player);

// Stops at once, mid-entry if need be, and drops every waiting entry.
void player_stop(MusicPlayer& player, MusicQueue& queue);

}  // namespace matka
