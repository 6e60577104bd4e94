#include "console/number_format.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <system_error>

namespace matka {

namespace {

constexpr int SIGNIFICANT_DIGITS = 7;

// Every float is exactly representable as a double, and its exact decimal
// expansion has at most 112 significant digits (the smallest subnormals).
// Asking for more digits than that makes to_chars write the exact value,
// padded with zeros, so the rounding below sees the true digits rather than
// digits that were already rounded once.
constexpr int EXACT_FRACTION_DIGITS = 120;

struct Decimal {
    std::string digits;  // no leading zeros, no trailing zeros; "0" for zero
    int exponent = 0;    // power of ten of the last digit
};

// The value's magnitude as at most seven significant digits, rounded half up
// in the eighth digit, trailing zeros dropped.
Decimal round_to_seven_digits(float magnitude) {
    if (magnitude == 0.0f) return {"0", 0};

    char exact[EXACT_FRACTION_DIGITS + 16];
    const auto written = std::to_chars(exact, exact + sizeof exact, static_cast<double>(magnitude),
                                       std::chars_format::scientific, EXACT_FRACTION_DIGITS);
    // Form "d.ddd...e+XX": the leading digit, the fraction, the exponent.
    std::string digits;
    const char* p = exact;
    const char* end = written.ptr;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') digits.push_back(*p);
    }
    int leading_exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, leading_exponent);

    const bool round_up = digits[SIGNIFICANT_DIGITS] >= '5';
    digits.resize(SIGNIFICANT_DIGITS);
    if (round_up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[i - 1] = '0';
            --i;
        }
        if (i == 0) {
            // 9999999|5 and the like carry into a new leading digit.
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++leading_exponent;
        } else {
            ++digits[i - 1];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    const int digit_count = static_cast<int>(digits.size());
    return {digits, leading_exponent - (digit_count - 1)};
}

void append_plain(std::string& out, const Decimal& d) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= 0) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent), '0');
        return;
    }
    const int before_point = n + d.exponent;
    if (before_point > 0) {
        out.append(d.digits, 0, static_cast<std::size_t>(before_point));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(before_point));
    } else {
        // Below 1: no zero before the point (".5", ".05").
        out += '.';
        out.append(static_cast<std::size_t>(-before_point), '0');
        out += d.digits;
    }
}

void append_exponent_form(std::string& out, const Decimal& d) {
    const int n = static_cast<int>(d.digits.size());
    out += d.digits[0];
    if (n > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    const int leading_exponent = d.exponent + n - 1;
    out += 'E';
    out += leading_exponent < 0 ? '-' : '+';
    const int shown = std::abs(leading_exponent);
    if (shown < 10) out += '0';
    out += std::to_string(shown);
}

}  // namespace

std::string format_number(float value) {
    std::string out;
    // Negative zero is zero: it prints as " 0 " like any other zero.
    out += value < 0.0f ? '-' : ' ';
    if (std::isnan(value)) {
        out += "NaN ";
        return out;
    }
    if (std::isinf(value)) {
        out += "Inf ";
        return out;
    }

    const Decimal d = round_to_seven_digits(std::fabs(value));
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= -7 && d.exponent <= 7 && n + d.exponent <= 7) {
        append_plain(out, d);
    } else {
        append_exponent_form(out, d);
    }
    out += ' ';
    return out;
}

}  // namespace matka
