// Standard input as plain play reads it: arbitrary bytes, in reads of any
// size, through the line reader (and so the console's byte decoder). The
// keys handed over are exactly those of the whole stream decoded at once,
// whatever the reads; each line handed over ends in its Enter and holds no
// other, unless the reader was full or the input at its end; the reader
// never holds more than its capacity; no key is the end of input or a byte
// no rule gives; and there are never more keys than bytes (plus one).
//
// The input: the first byte sets the reads' sizes (1 to 64 bytes, or
// 4096 when it is 0xFF), the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "frontends/plain/line_reader.h"

namespace {

using matka::Key;
using matka::KeyCode;

void check(bool condition) {
    if (!condition) std::abort();
}

void check_key(Key key) {
    check(key.code < KeyCode::end_of_input);
    check(key.code == KeyCode::character || key.code == KeyCode::enter || key.code == KeyCode::backspace ||
          key.code == KeyCode::tab || key.code == KeyCode::escape || key.code == KeyCode::unsupported);
    if (key.code != KeyCode::character) check(key.byte == 0);
    // Byte 0x7F is a character too: the glyph U+2302 typed in UTF-8 (the
    // DEL byte itself is Backspace).
    if (key.code == KeyCode::character) check(key.byte != 0 && key.byte != 0x08 && key.byte != 0x09 &&
                                              key.byte != 0x0A && key.byte != 0x0D && key.byte != 0x1B);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::size_t read_size = data[0] == 0xFF ? 4096 : 1 + data[0] % 64;
    std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    matka::LineReader reader;
    std::vector<Key> handed_over;
    std::vector<Key> line;
    auto hand_over = [&](bool whole) {
        line.clear();
        reader.take_line([&](Key key) { line.push_back(key); });
        for (std::size_t i = 0; i + 1 < line.size(); ++i) check(line[i].code != KeyCode::enter);
        if (whole) check(!line.empty() && line.back().code == KeyCode::enter);
        handed_over.insert(handed_over.end(), line.begin(), line.end());
    };
    std::size_t at = 0;
    while (at < stream.size()) {
        std::string_view read = stream.substr(at, read_size);
        std::size_t taken = reader.take_in(read);
        check(taken <= read.size());
        check(reader.size() <= matka::LineReader::CAPACITY);
        at += taken;
        // The plain keyboard at a prompt: a whole line, or all of a full reader.
        if (reader.has_line()) hand_over(true);
        else if (reader.full()) hand_over(false);
    }
    reader.finish();
    check(reader.size() <= matka::LineReader::CAPACITY);
    while (reader.has_line()) hand_over(true);
    hand_over(false);
    check(reader.empty());

    check(handed_over == matka::keys_for_bytes(stream));
    check(handed_over.size() <= stream.size() + 1);
    for (Key key : handed_over) check_key(key);
    return 0;
}
