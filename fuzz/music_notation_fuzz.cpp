// Reads arbitrary music strings, twice in a row so that the settings one
// leaves are the next one's start. Every entry must be a tone of a note the
// notation has or a silence, of 1 to MAX_ENTRY_TICKS ticks; the settings stay
// in their ranges; the reader only moves forward and ends (at most two
// entries, a tone and its silence, per byte read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/music_notation.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool is_note_frequency(int frequency) {
    for (int octave = matka::MIN_OCTAVE; octave <= matka::MAX_OCTAVE; ++octave)
        for (int semitone = 0; semitone < 12; ++semitone)
            if (matka::note_frequency(octave, semitone) == frequency) return true;
    return false;
}

void read_all(std::string_view text, matka::MusicState& state) {
    matka::MusicReader reader(text);
    matka::MusicEntry entry;
    std::size_t entries = 0;
    std::size_t last_position = 0;
    for (;;) {
        matka::ReadResult result = matka::read_music_entry(reader, state, entry);
        check(reader.position <= text.size());
        check(reader.position >= last_position);
        last_position = reader.position;
        check(state.octave >= matka::MIN_OCTAVE && state.octave <= matka::MAX_OCTAVE);
        check(state.default_length >= matka::MIN_NOTE_LENGTH && state.default_length <= matka::MAX_NOTE_LENGTH);
        check(state.tempo > 0);
        if (result != matka::ReadResult::entry) break;
        check(++entries <= 2 * text.size());
        check(entry.ticks >= 1 && entry.ticks <= matka::MAX_ENTRY_TICKS);
        check(entry.frequency == 0 || is_note_frequency(entry.frequency));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    matka::MusicState state;
    read_all(text, state);
    read_all(text, state);
    return 0;
}
