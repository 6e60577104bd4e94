// The screen form of a single-precision number: sign or blank, up to seven
// significant digits in plain or exponent notation, one trailing blank.
#pragma once

#include <string>

namespace matka {

std::string format_number(float value);

}  // namespace matka
