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

// One number: decimal (blanks inside it are left out, a line without digits
// is 0) or "&H" hexadecimal / "&O" octal of at most 32 bits, an optional type
// mark (! # % &), then only blanks. The value is rounded once to the nearest
// float; one past the float range is an overflow, never an infinity. A
// rejected reading holds 0.
NumberReading parse_number(std::string_view line);
// One text: everything between double quotes, or the line up to its end
// without the spaces there; a comma outside quotes is a second item.
TextReading parse_text(std::string_view line);

}  // namespace matka
