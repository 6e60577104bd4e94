// Line input: the prompt, the line editor, and the reads that turn a typed
// line into a number or a text, asking again ("Redo from start") until the
// line is acceptable. Once the program has finished every read returns at
// once (0, or the empty text).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/number_parse.h"

namespace matka {

inline constexpr std::size_t MAX_LINE_LENGTH = 255;

float read_number(Console& console, std::string_view prompt);
std::string read_text(Console& console, std::string_view prompt);
// One key press, not shown and not kept.
void wait_key(Console& console);

// What the player sees after a rejected line, from the line end that follows
// it on: the row under the typed line skipped, "Overflow" or "Type mismatch"
// when that is the reason, "Redo from start", each ending its row.
void show_rejection(Console& console, Rejection rejection);

}  // namespace matka
