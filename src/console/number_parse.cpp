#include "console/number_parse.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace matka {

namespace {

// Blanks skipped before an item and after a closing quote.
bool is_leading_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// Blanks skipped anywhere inside a decimal number and after any number.
bool is_number_blank(char c) { return is_leading_blank(c) || c == '\r'; }

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// Bytes are code page 437: only the ASCII letters have a case to fold.
char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The digit's value in the base, or -1 when the byte is no digit of it.
int digit_value(char c, int base) {
    const char u = to_upper(c);
    int value = -1;
    if (u >= '0' && u <= '9') value = u - '0';
    if (u >= 'A' && u <= 'F') value = u - 'A' + 10;
    return value < base ? value : -1;
}

constexpr std::uint64_t MAX_BASED_VALUE = 0xFFFF'FFFF;
constexpr std::int64_t INT16_LOW = -32768;
constexpr std::int64_t INT16_HIGH = 32767;
constexpr std::int64_t INT32_LOW = -2147483648LL;
constexpr std::int64_t INT32_HIGH = 2147483647LL;

// Exponent digits beyond this change nothing: the value is already far past
// either end of the single-precision range.
constexpr int EXPONENT_CLAMP = 1'000'000;

// Leading-digit powers of ten beyond which no float can result: the largest
// float is about 3.4E+38, the smallest subnormal about 1.4E-45.
constexpr int LARGEST_LEADING_EXPONENT = 39;
constexpr int SMALLEST_LEADING_EXPONENT = -46;

NumberReading accepted(float value) { return {value, Rejection::none}; }
NumberReading rejected(Rejection why) { return {0.0f, why}; }

bool only_blanks_from(std::string_view line, std::size_t pos) {
    for (; pos < line.size(); ++pos) {
        if (!is_number_blank(line[pos])) return false;
    }
    return true;
}

// "&H1F", "&O17" or "&17": a whole number of at most 32 bits, no blanks
// inside. `pos` is at the "&".
NumberReading read_based_number(std::string_view line, std::size_t pos) {
    ++pos;
    int base = 8;
    if (pos < line.size() && to_upper(line[pos]) == 'H') {
        base = 16;
        ++pos;
    } else if (pos < line.size() && to_upper(line[pos]) == 'O') {
        ++pos;
    }
    std::uint64_t magnitude = 0;
    for (; pos < line.size(); ++pos) {
        const int digit = digit_value(line[pos], base);
        if (digit < 0) break;
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (magnitude > MAX_BASED_VALUE) return rejected(Rejection::overflow);
    }
    auto value = static_cast<std::int64_t>(magnitude);

    const char mark = pos < line.size() ? line[pos] : '\0';
    if (mark == '&') {
        // The long mark keeps the digits' plain value: &HFFFF& is 65535.
        if (value > INT32_HIGH) return rejected(Rejection::type_mismatch);
        ++pos;
    } else {
        // Without it, up to four hex digits' worth is a signed 16-bit number.
        if (value <= 0xFFFF && value > INT16_HIGH) value -= 0x10000;
        if (mark == '%') {
            if (value > INT16_HIGH) return rejected(Rejection::type_mismatch);
            ++pos;
        } else if (mark == '!' || mark == '#') {
            ++pos;
        }
    }
    if (!only_blanks_from(line, pos)) return rejected(Rejection::redo_from_start);
    return accepted(static_cast<float>(value));
}

// A decimal number as written: its digits and where the decimal point and
// exponent put them, blanks already left out.
struct DecimalText {
    bool negative = false;
    std::string integer_digits;
    std::string fraction_digits;
    bool has_point = false;
    bool has_exponent = false;
    int exponent = 0;
    std::size_t end = 0;  // just past the last character that belonged to it
};

// Scans a decimal number from `pos`, skipping blanks between its parts.
DecimalText scan_decimal(std::string_view line, std::size_t pos) {
    DecimalText number;
    number.end = pos;
    // The next character that is not a blank, or '\0' at the end of the line.
    auto peek = [&]() {
        while (pos < line.size() && is_number_blank(line[pos])) ++pos;
        return pos < line.size() ? line[pos] : '\0';
    };
    auto take = [&]() {
        ++pos;
        number.end = pos;
    };

    char c = peek();
    if (c == '+' || c == '-') {
        number.negative = c == '-';
        take();
        c = peek();
    }
    while (is_decimal_digit(c)) {
        number.integer_digits.push_back(c);
        take();
        c = peek();
    }
    if (c == '.') {
        number.has_point = true;
        take();
        c = peek();
        while (is_decimal_digit(c)) {
            number.fraction_digits.push_back(c);
            take();
            c = peek();
        }
    }
    if (to_upper(c) == 'E' || to_upper(c) == 'D') {
        number.has_exponent = true;
        take();
        c = peek();
        bool exponent_negative = false;
        if (c == '+' || c == '-') {
            exponent_negative = c == '-';
            take();
            c = peek();
        }
        int exponent = 0;
        while (is_decimal_digit(c)) {
            if (exponent < EXPONENT_CLAMP) exponent = exponent * 10 + (c - '0');
            take();
            c = peek();
        }
        number.exponent = exponent_negative ? -exponent : exponent;
    }
    return number;
}

// Whether the number is written as a whole number (no point, no exponent)
// within the range; the range is at most 32-bit.
bool is_whole_within(const DecimalText& number, std::int64_t low, std::int64_t high) {
    if (number.has_point || number.has_exponent) return false;
    const std::size_t first = number.integer_digits.find_first_not_of('0');
    if (first == std::string::npos) return true;  // zero, or no digits at all
    const std::string_view digits = std::string_view(number.integer_digits).substr(first);
    if (digits.size() > 10) return false;
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (number.negative) value = -value;
    return value >= low && value <= high;
}

// The written value rounded once, to the nearest single-precision number.
// Values that would round past the largest float are an overflow; values too
// small for the smallest subnormal become 0.
NumberReading to_single(const DecimalText& number) {
    std::string digits = number.integer_digits + number.fraction_digits;
    int scale = number.exponent - static_cast<int>(number.fraction_digits.size());

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return accepted(0.0f);
    digits.erase(0, first);
    const std::size_t last = digits.find_last_not_of('0');
    scale += static_cast<int>(digits.size() - 1 - last);
    digits.erase(last + 1);

    const int leading_exponent = scale + static_cast<int>(digits.size()) - 1;
    if (leading_exponent > LARGEST_LEADING_EXPONENT) return rejected(Rejection::overflow);
    if (leading_exponent < SMALLEST_LEADING_EXPONENT) return accepted(0.0f);

    digits += 'e';
    digits += std::to_string(scale);
    float magnitude = 0.0f;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        if (leading_exponent > 0) return rejected(Rejection::overflow);
        return accepted(0.0f);  // below half the smallest subnormal
    }
    if (magnitude == 0.0f) return accepted(0.0f);
    return accepted(number.negative ? -magnitude : magnitude);
}

NumberReading read_decimal_number(std::string_view line, std::size_t pos) {
    const DecimalText number = scan_decimal(line, pos);
    pos = number.end;

    const char mark = pos < line.size() ? line[pos] : '\0';
    if (mark == '!' || mark == '#') {
        ++pos;
    } else if (mark == '%' || mark == '&') {
        const bool fits = mark == '%' ? is_whole_within(number, INT16_LOW, INT16_HIGH)
                                      : is_whole_within(number, INT32_LOW, INT32_HIGH);
        if (!fits) return rejected(Rejection::type_mismatch);
        ++pos;
    }

    const NumberReading reading = to_single(number);
    if (reading.rejection != Rejection::none) return reading;
    if (!only_blanks_from(line, pos)) return rejected(Rejection::redo_from_start);
    return reading;
}

}  // namespace

NumberReading parse_number(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size() && is_leading_blank(line[pos])) ++pos;
    if (pos < line.size() && line[pos] == '&') return read_based_number(line, pos);
    return read_decimal_number(line, pos);
}

TextReading parse_text(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size() && is_leading_blank(line[pos])) ++pos;
    const std::string_view rest = line.substr(pos);

    if (!rest.empty() && rest.front() == '"') {
        const std::size_t closing = rest.find('"', 1);
        if (closing == std::string_view::npos) return {std::string(rest.substr(1)), Rejection::none};
        for (const char c : rest.substr(closing + 1)) {
            if (!is_leading_blank(c)) return {std::string(), Rejection::redo_from_start};
        }
        return {std::string(rest.substr(1, closing - 1)), Rejection::none};
    }

    // Unquoted, a comma would start a second item, and one item is wanted.
    if (rest.find(',') != std::string_view::npos) return {std::string(), Rejection::redo_from_start};
    const std::size_t last = rest.find_last_not_of(' ');
    if (last == std::string_view::npos) return {std::string(), Rejection::none};
    return {std::string(rest.substr(0, last + 1)), Rejection::none};
}

}  // namespace matka
