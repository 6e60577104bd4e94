#include "console/music_notation.h"

#include <array>
#include <optional>

namespace matka {

namespace {

// Octave 6, C up to B: equal temperament with A = 440 Hz, in whole hertz.
constexpr std::array<int, 12> TOP_OCTAVE_HZ = {4186, 4435, 4699, 4978, 5274, 5588,
                                               5920, 6272, 6645, 7040, 7459, 7902};

// Semitones of the note letters A to G above C.
constexpr std::array<int, 7> LETTER_SEMITONE = {9, 11, 0, 2, 4, 5, 7};

// Units in a whole note at tempo t are 96000 / t (a quarter note is 24000 / t).
constexpr int UNITS_PER_WHOLE_AT_TEMPO_1 = 96000;

// Larger values are all out of range; capping keeps the sum from overflowing.
constexpr int NUMBER_CAP = 1000000;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The next character that is not a blank, or nothing at the end.
std::optional<char> peek(MusicReader& reader) {
    while (reader.position < reader.text.size() && is_blank(reader.text[reader.position])) ++reader.position;
    if (reader.position == reader.text.size()) return std::nullopt;
    return reader.text[reader.position];
}

// A run of digits (blanks between them are skipped like everywhere else), or
// nothing when no digit follows.
std::optional<int> read_number(MusicReader& reader) {
    std::optional<int> value;
    for (std::optional<char> c = peek(reader); c && is_digit(*c); c = peek(reader)) {
        int digit = *c - '0';
        value = value.value_or(0) >= NUMBER_CAP ? NUMBER_CAP : value.value_or(0) * 10 + digit;
        ++reader.position;
    }
    return value;
}

bool in_range(std::optional<int> value, int low, int high) { return value && *value >= low && *value <= high; }

// The tone of a note of length `length`, with its silence left in the reader.
MusicEntry note_entry(MusicReader& reader, const MusicState& state, int semitone, int length) {
    int units = UNITS_PER_WHOLE_AT_TEMPO_1 / (state.tempo * length);
    int tone_units = units * 7 / 8;
    if (tone_units < 1) tone_units = 1;
    int silence_units = units / 8;
    reader.pending_silence_ticks = silence_units > 0 ? units_to_ticks(silence_units) : 0;
    return MusicEntry{note_frequency(state.octave, semitone), units_to_ticks(tone_units)};
}

}  // namespace

int note_frequency(int octave, int semitone) {
    int shift = MAX_OCTAVE - octave;
    int top = TOP_OCTAVE_HZ[static_cast<std::size_t>(semitone)];
    if (shift == 0) return top;
    // Division by 2^shift, a half rounding up.
    return (top + (1 << (shift - 1))) >> shift;
}

int units_to_ticks(int units) {
    int ticks = units + units / 2;
    return ticks > MAX_ENTRY_TICKS ? MAX_ENTRY_TICKS : ticks;
}

ReadResult read_music_entry(MusicReader& reader, MusicState& state, MusicEntry& entry) {
    if (reader.pending_silence_ticks > 0) {
        entry = MusicEntry{0, reader.pending_silence_ticks};
        reader.pending_silence_ticks = 0;
        return ReadResult::entry;
    }
    for (std::optional<char> c = peek(reader); c; c = peek(reader)) {
        char command = upper(*c);
        ++reader.position;
        if (command == 'M') {
            std::optional<char> mode = peek(reader);
            if (!mode || upper(*mode) != 'B') return ReadResult::error;
            ++reader.position;
            state.background = true;
        } else if (command == 'L') {
            std::optional<int> length = read_number(reader);
            if (!in_range(length, MIN_NOTE_LENGTH, MAX_NOTE_LENGTH)) return ReadResult::error;
            state.default_length = *length;
        } else if (command == 'O') {
            std::optional<int> octave = read_number(reader);
            if (!in_range(octave, MIN_OCTAVE, MAX_OCTAVE)) return ReadResult::error;
            state.octave = *octave;
        } else if (command >= 'A' && command <= 'G') {
            std::optional<int> length = read_number(reader);
            if (length && !in_range(length, MIN_NOTE_LENGTH, MAX_NOTE_LENGTH)) return ReadResult::error;
            int semitone = LETTER_SEMITONE[static_cast<std::size_t>(command - 'A')];
            entry = note_entry(reader, state, semitone, length.value_or(state.default_length));
            return ReadResult::entry;
        } else {
            return ReadResult::error;
        }
    }
    return ReadResult::end;
}

}  // namespace matka
