// Feeds arbitrary typed lines to the number and text readers. A reading must
// never crash, never hand the game an infinity or a NaN, and every accepted
// number must survive the trip through its screen form and back. Lines made
// only of plain decimal characters are also checked against the C library's
// correctly rounded strtof.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/number_format.h"
#include "console/number_parse.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool is_plain_decimal(std::string_view line) {
    if (line.empty()) return false;
    for (const char c : line) {
        if (std::string_view("0123456789.eE+-").find(c) == std::string_view::npos) return false;
    }
    return true;
}

void compare_with_strtof(const std::string& line, const matka::NumberReading& reading) {
    char* end = nullptr;
    const float expected = std::strtof(line.c_str(), &end);
    if (end != line.c_str() + line.size()) return;  // not a whole strtof number
    if (std::isinf(expected)) {
        check(reading.rejection == matka::Rejection::overflow);
        return;
    }
    check(reading.rejection == matka::Rejection::none);
    check(reading.value == expected);
}

void check_screen_form(float value) {
    const std::string shown = matka::format_number(value);
    check(shown.size() >= 3 && shown.size() <= 15);
    check(shown.back() == ' ');
    const matka::NumberReading again = matka::parse_number(shown);
    check(again.rejection == matka::Rejection::none);
    // Seven significant digits, rounded: within a unit of the seventh digit.
    const double error = std::fabs(static_cast<double>(again.value) - static_cast<double>(value));
    check(error <= 1e-6 * std::fabs(static_cast<double>(value)) + 1e-45);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);

    const matka::NumberReading reading = matka::parse_number(line);
    check(std::isfinite(reading.value));
    if (reading.rejection == matka::Rejection::none) {
        check_screen_form(reading.value);
    } else {
        check(reading.value == 0.0f);
    }
    if (is_plain_decimal(line)) compare_with_strtof(line, reading);

    const matka::TextReading text = matka::parse_text(line);
    check(text.text.size() <= line.size());
    if (text.rejection != matka::Rejection::none) check(text.text.empty());
    return 0;
}
