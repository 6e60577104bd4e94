// Emscripten 3.1's libc++ has no floating-point to_chars/from_chars. The web
// build includes this header before every source (-include), so the number
// code compiles unchanged: the two forms it uses come from
// decimal_conversion.h, which rounds from exact values as the standard
// functions do. (musl's snprintf and strtof would do too, but weigh a
// quarter of the game: long double arithmetic in software, hexadecimal
// floats, FILE streams.)
#pragma once

#include <charconv>

#include "frontends/web/decimal_conversion.h"

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    // Only the scientific form is needed.
    (void)format;
    return matka::write_scientific(first, last, value, precision);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    (void)format;
    return matka::read_float(first, last, value);
}

}  // namespace std
