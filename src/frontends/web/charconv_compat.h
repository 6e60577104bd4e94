// Emscripten 3.1's libc++ has no floating-point to_chars/from_chars. The web
// build includes this header before every source (-include), so the number
// code compiles unchanged: musl's printf prints the exact decimal expansion
// of a double and its strtof rounds correctly, which is what the standard
// functions promise for the forms used here.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    // Only the scientific form is needed.
    (void)format;
    int length = std::snprintf(nullptr, 0, "%.*e", precision, value);
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*e", precision, value);
    for (int i = 0; i < length; ++i) first[i] = text[static_cast<std::size_t>(i)];
    return {first + length, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    (void)format;
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    float parsed = std::strtof(text.c_str(), &end);
    std::size_t used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0) return {first, errc::invalid_argument};
    // strtof flags subnormal results too; only zero and infinity are out of range.
    if (errno == ERANGE && (parsed == 0.0f || std::isinf(parsed))) return {first + used, errc::result_out_of_range};
    value = parsed;
    return {first + used, errc{}};
}

}  // namespace std
