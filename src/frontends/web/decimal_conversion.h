// The two decimal conversions the number code takes from <charconv> that the
// browser edition's library lacks (charconv_compat.h hands them on as the
// standard functions): a double in scientific form, rounded to the nearest
// from its exact value, and a decimal number read as the nearest float; ties
// go to the even digit or float, as the standard functions do. Both work on
// exact values in big integers: slow beside the usual algorithms, but small,
// and the game converts one number at a time.
#pragma once

#include <charconv>

namespace matka {

// std::to_chars(first, last, value, std::chars_format::scientific, precision).
std::to_chars_result write_scientific(char* first, char* last, double value, int precision);

// std::from_chars(first, last, value) for decimal numbers ([-]digits[.digits]
// [e[+|-]digits], as the number code writes them): the nearest float, or
// result_out_of_range, value untouched, where that is infinity or zero for a
// number that is not zero.
std::from_chars_result read_float(const char* first, const char* last, float& value);

}  // namespace matka
