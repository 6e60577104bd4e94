// Turning a typed line into the one number or the one text that a read
// wants, or into the reason the line is rejected.
#pragma once

#include <string>
#include <string_view>

namespace matka {

enum class Rejection {
    none,             // the line is acceptable
    redo_from_start,  // not the one item wanted: "Redo from start" alone
    overflow,         // "Overflow", then "Redo from start"
    type_mismatch,    // "Type mismatch", then "Redo from start"
};

struct NumberReading {
    float value = 0.0f;
    Rejection rejection = Rejection::none;
};

struct TextReading {
    std::string text;  // code page 437 bytes
    Rejection rejection = Rejection::none;
};

NumberReading parse_number(std::string_view line);
TextReading parse_text(std::string_view line);

}  // namespace matka
