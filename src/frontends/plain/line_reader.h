// Standard input a line at a time: the bytes read so far split into lines,
// and each line as the keys the line editor gets for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace matka {

class LineBuffer {
public:
    void append(std::string_view bytes) { bytes_ += bytes; }
    bool has_line() const { return bytes_.find('\n') != std::string::npos; }
    // The next whole line without its line end ("\n" or "\r\n").
    std::optional<std::string> take_line();
    // At the end of input: what is left, a last line without a line end.
    std::string take_rest();

private:
    std::string bytes_;
};

// A line's characters as typed keys: each through the console's codec (a
// character that code page 437 has no byte for, or a malformed sequence, is a
// key the editor refuses with the beep); a tab is the Tab key. No Enter.
std::vector<Key> keys_for_line(std::string_view utf8);

}  // namespace matka
