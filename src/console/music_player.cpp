/*
 * Keeps a fixed ring of entries and plays through it one tick at a time. player_tick counts the
 * sounding entry down and, at zero, pops the next or stops playing. Stopping also empties the
 * ring.
 */
#include "console/music_player.h"

namespace matka {

bool queue_full(const MusicQueue& queue) { return queue.count == MUSIC_QUEUE_CAPACITY; }
bool queue_empty(const MusicQueue& queue) { return queue.count == 0; }

void queue_push(MusicQueue& queue, MusicEntry entry) {
    // The free slot follows the last waiting entry, wrapping at the array's end: first 36 and
    // count 4 give 40 % 38, slot 2.
    queue.entries[(queue.first + queue.count) % MUSIC_QUEUE_CAPACITY] = entry;
    ++queue.count;
}

MusicEntry queue_pop(MusicQueue& queue) {
    MusicEntry entry = queue.entries[queue.first];
    queue.first = (queue.first + 1) % MUSIC_QUEUE_CAPACITY;
    --queue.count;
    return entry;
}

void queue_clear(MusicQueue& queue) {
    queue.first = 0;
    queue.count = 0;
}

TickResult player_tick(MusicPlayer& player, MusicQueue& queue) {
    TickResult result;
    if (!player.playing) return result;
    if (player.ticks_left == 0) {
        if (queue_empty(queue)) {
            player.playing = false;
            player.sounding = MusicEntry{};
            return result;
        }
        player.sounding = queue_pop(queue);
        player.ticks_left = player.sounding.ticks;
        ++player.entries_taken;
        result.taken = true;
    }
    // The tick that takes an entry is also its first, so an entry of 3 ticks sounds on exactly 3.
    --player.ticks_left;
    ++player.ticks_played;
    result.frequency = player.sounding.frequency;
    return result;
}

void player_finish_sounding(MusicPlayer& player) {
    if (!player.playing) return;
    player.ticks_played += static_cast<std::uint64_t>(player.ticks_left);
    // Playing stays true, so the next player_tick takes the following entry or stops.
    player.ticks_left = 0;
}

void player_stop(MusicPlayer& player, MusicQueue& queue) {
    queue_clear(queue);
    player.playing = false;
    player.sounding = MusicEntry{};
    player.ticks_left = 0;
}

}  // namespace matka
