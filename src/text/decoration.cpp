#include "text/decoration.h"

#include <cstdint>

namespace matka {

namespace {

bool is_mark(char c) {
    auto byte = static_cast<std::uint8_t>(c);
    // 0xB0-0xDF: the shades, the box lines and the blocks of code page 437.
    return c == '*' || c == '-' || c == '=' || c == '_' || (byte >= 0xB0 && byte <= 0xDF);
}

std::string_view without_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

LineReading read_line(std::string_view line) {
    std::string_view text = without_blanks(line);
    int marks = 0;
    bool only_marks = true;
    for (char c : text) {
        if (is_mark(c))
            ++marks;
        else if (c != ' ')
            only_marks = false;
    }
    // One mark alone may mean something (a minus, a footnote's star).
    if (only_marks && marks >= 2) return {.decoration = true, .text = {}};
    if (text.size() >= 4 && is_mark(text.front()) && text.back() == text.front() && text[1] == ' ' &&
        text[text.size() - 2] == ' ')
        return {.decoration = false, .text = without_blanks(text.substr(1, text.size() - 2))};
    return {.decoration = false, .text = line};
}

}  // namespace matka
