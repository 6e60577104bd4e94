#include "console/number_parse.h"

#include <cstdlib>
#include <string>

namespace matka {

// Placeholder: plain decimal numbers only.
NumberReading parse_number(std::string_view line) {
    std::string s(line);
    const char* begin = s.c_str();
    char* end = nullptr;
    float value = std::strtof(begin, &end);
    while (*end == ' ') ++end;
    if (*end != '\0') return {0.0f, Rejection::redo_from_start};
    return {value, Rejection::none};
}

TextReading parse_text(std::string_view line) {
    std::string s(line);
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return {s, Rejection::none};
}

}  // namespace matka
