// The music macro notation: a music string read entry by entry into tones
// and silences, with the settings that strings change and keep.
#pragma once

#include <cstddef>
#include <string_view>

namespace matka {

// The settings, kept from one music string to the next.
struct MusicState {
    bool background = false;  // "MB": play_music returns once the notes are queued
    int tempo = 120;          // quarter notes per minute
    int default_length = 4;   // "L": a note is 1/length of a whole note
    int octave = 4;           // "O"
};

// One queue entry: a tone of `frequency` Hz, or a silence when it is 0,
// lasting `ticks` ticks of 2048/1193180 s.
struct MusicEntry {
    int frequency = 0;
    int ticks = 0;
    friend bool operator==(const MusicEntry&, const MusicEntry&) = default;
};

constexpr int MIN_OCTAVE = 0;
constexpr int MAX_OCTAVE = 6;
constexpr int MIN_NOTE_LENGTH = 1;
constexpr int MAX_NOTE_LENGTH = 64;
constexpr int MAX_ENTRY_TICKS = 65535;

// Frequency in Hz of `semitone` (0 = C ... 11 = B) in `octave` (0 to 6).
int note_frequency(int octave, int semitone);
// Ticks for a duration of `units` (whole note = 96000/tempo units).
int units_to_ticks(int units);

// Where a music string is being read, and the silence still owed by the note
// just read (a note yields its tone first, then its silence).
struct MusicReader {
    explicit MusicReader(std::string_view music_string) : text(music_string) {}
    std::string_view text;
    std::size_t position = 0;
    int pending_silence_ticks = 0;
};

enum class ReadResult {
    entry,  // `entry` holds the next tone or silence
    end,    // the string is used up
    error,  // a command the notation does not have, or a value out of range
};

// Reads on to the next entry; settings met on the way change `state` at once.
ReadResult read_music_entry(MusicReader& reader, MusicState& state, MusicEntry& entry);

}  // namespace matka
