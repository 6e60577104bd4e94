#include "frontends/web/decimal_conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace matka {

namespace {

// An unsigned integer of any size: 32-bit limbs, the least significant
// first, no zero limbs at the top (zero has none).
using Big = std::vector<std::uint32_t>;

void trim(Big& n) {
    while (!n.empty() && n.back() == 0) n.pop_back();
}

Big big(std::uint64_t value) {
    Big n{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    trim(n);
    return n;
}

// n = n * factor + addend
void multiply_add(Big& n, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : n) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) n.push_back(static_cast<std::uint32_t>(carry));
    trim(n);
}

void multiply_by_power_of_five(Big& n, long long exponent) {
    constexpr std::uint32_t FIVE_TO_THE_13TH = 1220703125;
    for (; exponent >= 13; exponent -= 13) multiply_add(n, FIVE_TO_THE_13TH, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    multiply_add(n, rest, 0);
}

void shift_left(Big& n, long long bits) {
    if (n.empty() || bits <= 0) return;
    n.insert(n.begin(), static_cast<std::size_t>(bits / 32), 0);
    const int rest = static_cast<int>(bits % 32);
    if (rest == 0) return;
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : n) {
        const std::uint32_t out = limb >> (32 - rest);
        limb = (limb << rest) | carry;
        carry = out;
    }
    if (carry != 0) n.push_back(carry);
}

int compare(const Big& a, const Big& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// n's decimal digits, most significant first; "0" for zero.
std::string decimal_digits(Big n) {
    constexpr std::uint32_t GROUP = 1000000000;  // nine digits at a time
    std::string reversed;
    while (!n.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t i = n.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | n[i];
            n[i] = static_cast<std::uint32_t>(current / GROUP);
            remainder = current % GROUP;
        }
        trim(n);
        for (int k = 0; k < 9; ++k) {
            reversed.push_back(static_cast<char>('0' + remainder % 10));
            remainder /= 10;
        }
    }
    while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
    if (reversed.empty()) reversed.push_back('0');
    return {reversed.rbegin(), reversed.rend()};
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A float's bit pattern (sign left out) as significand * 2^exponent. The
// pattern after it is always (significand + 1) * 2^exponent, across a change
// of exponent too, and the pattern of infinity stands for 2^128.
struct FloatParts {
    std::uint32_t significand;
    int exponent;
};

FloatParts float_parts(std::uint32_t bits) {
    const int field = static_cast<int>(bits >> 23);
    std::uint32_t significand = bits & 0x7FFFFF;
    if (field != 0) significand |= 0x800000;
    return {significand, field != 0 ? field - 150 : -149};
}

constexpr std::uint32_t INFINITY_BITS = 0x7F800000;

// (std::bit_cast, which the browser edition's library lacks.)
template <typename To, typename From>
To same_bits(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace

std::to_chars_result write_scientific(char* first, char* last, double value, int precision) {
    if (precision < 0) precision = 6;  // as printf takes a negative precision
    const auto bits = same_bits<std::uint64_t>(value);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::string text = bits >> 63 ? "-" : "";
    if (field == 0x7FF) {
        text += fraction != 0 ? "nan" : "inf";
    } else {
        // The exact value: its digits times ten to the power of scale.
        Big n = big(field != 0 ? fraction | (std::uint64_t{1} << 52) : fraction);
        const int exponent = field != 0 ? field - 1075 : -1074;
        int scale = 0;
        if (exponent >= 0) {
            shift_left(n, exponent);
        } else {
            multiply_by_power_of_five(n, -exponent);  // m / 2^k = m * 5^k / 10^k
            scale = exponent;
        }
        std::string digits = decimal_digits(n);
        int leading = digits == "0" ? 0 : static_cast<int>(digits.size()) - 1 + scale;
        const auto wanted = static_cast<std::size_t>(precision) + 1;
        if (digits.size() > wanted) {
            const char dropped = digits[wanted];
            const bool beyond = digits.find_first_not_of('0', wanted + 1) != std::string::npos;
            const bool odd = (digits[wanted - 1] - '0') % 2 == 1;
            const bool up = dropped > '5' || (dropped == '5' && (beyond || odd));
            digits.resize(wanted);
            if (up) {
                std::size_t i = wanted;
                while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
                if (i == 0) {
                    digits[0] = '1';  // 9.99|5 becomes 1.00 of the next power
                    ++leading;
                } else {
                    ++digits[i - 1];
                }
            }
        } else {
            digits.append(wanted - digits.size(), '0');
        }
        text += digits[0];
        if (precision > 0) {
            text += '.';
            text.append(digits, 1);
        }
        text += leading < 0 ? "e-" : "e+";
        const int shown = leading < 0 ? -leading : leading;
        if (shown < 10) text += '0';
        text += std::to_string(shown);
    }
    if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

std::from_chars_result read_float(const char* first, const char* last, float& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    // The significant digits (no leading zeros) times ten to the power of scale.
    std::string digits;
    long long scale = 0;
    bool any_digit = false;
    for (; p != last && is_digit(*p); ++p) {
        any_digit = true;
        if (!digits.empty() || *p != '0') digits += *p;
    }
    if (p != last && *p == '.') {
        const char* q = p + 1;
        for (; q != last && is_digit(*q); ++q) {
            any_digit = true;
            if (!digits.empty() || *q != '0') digits += *q;
            --scale;
        }
        p = q;
    }
    if (!any_digit) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool exponent_negative = q != last && *q == '-';
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && is_digit(*q)) {
            long long exponent = 0;
            for (; q != last && is_digit(*q); ++q) {
                // Far past any float either way; stops the sum overflowing.
                if (exponent < 1000000000000LL) exponent = exponent * 10 + (*q - '0');
            }
            scale += exponent_negative ? -exponent : exponent;
            p = q;
        }
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++scale;
    }
    if (digits.empty()) {
        value = negative ? -0.0f : 0.0f;
        return {p, std::errc{}};
    }
    // 10^39 is past the largest float, 10^-46 below half the smallest.
    const long long leading = scale + static_cast<long long>(digits.size()) - 1;
    if (leading > 38 || leading < -46) return {p, std::errc::result_out_of_range};

    // The number is d * 5^scale * 2^scale; it is compared with the floats as
    // whole numbers, the power of five on whichever side it is a multiple.
    Big d;
    for (char c : digits) multiply_add(d, 10, static_cast<std::uint32_t>(c - '0'));
    Big fives{1};
    if (scale >= 0) {
        multiply_by_power_of_five(d, scale);
    } else {
        multiply_by_power_of_five(fives, -scale);
    }
    // The number against significand * 2^exponent.
    auto compare_with = [&](std::uint64_t significand, int exponent) {
        Big left = d;
        Big right = fives;
        multiply_add(right, static_cast<std::uint32_t>(significand), 0);
        if (scale > exponent) {
            shift_left(left, scale - exponent);
        } else {
            shift_left(right, exponent - scale);
        }
        return compare(left, right);
    };
    // The float at or below the number, the pattern after it above (the
    // largest float's being infinity, which a number from its half up rounds to).
    std::uint32_t low = 0;
    std::uint32_t high = INFINITY_BITS;
    while (high - low > 1) {
        const std::uint32_t middle = low + (high - low) / 2;
        const FloatParts parts = float_parts(middle);
        if (compare_with(parts.significand, parts.exponent) >= 0) {
            low = middle;
        } else {
            high = middle;
        }
    }
    const FloatParts parts = float_parts(low);
    const int against_half = compare_with(2 * std::uint64_t{parts.significand} + 1, parts.exponent - 1);
    const std::uint32_t nearest = against_half < 0 || (against_half == 0 && low % 2 == 0) ? low : low + 1;
    if (nearest == 0 || nearest == INFINITY_BITS) return {p, std::errc::result_out_of_range};
    value = same_bits<float>(nearest | (negative ? 0x80000000u : 0u));
    return {p, std::errc{}};
}

}  // namespace matka
