// The web build's decimal conversions against the native library's
// std::to_chars and std::from_chars: the same text, the same float, the same
// error and end, over the floats' edges, their exact midpoints and a large
// random sample.
#include "frontends/web/decimal_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string scientific(double value, int precision, bool ours) {
    char text[1200];
    auto result = ours ? matka::write_scientific(text, text + sizeof text, value, precision)
                       : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(text, result.ptr);
}

void expect_same_text(double value, int precision) {
    EXPECT_EQ(scientific(value, precision, true), scientific(value, precision, false))
        << "value " << std::bit_cast<std::uint64_t>(value) << " precision " << precision;
}

struct Reading {
    std::errc ec;
    std::ptrdiff_t used;
    std::uint32_t bits;
    bool operator==(const Reading&) const = default;
};

Reading read(const std::string& text, bool ours) {
    float value = 42.0f;  // stays where the text is refused
    auto result = ours ? matka::read_float(text.data(), text.data() + text.size(), value)
                       : std::from_chars(text.data(), text.data() + text.size(), value);
    return {result.ec, result.ptr - text.data(), std::bit_cast<std::uint32_t>(value)};
}

void expect_same_reading(const std::string& text) {
    Reading ours = read(text, true);
    Reading theirs = read(text, false);
    EXPECT_EQ(ours, theirs) << '"' << text << "\": ec " << static_cast<int>(ours.ec) << '/'
                            << static_cast<int>(theirs.ec) << ", used " << ours.used << '/' << theirs.used
                            << ", bits " << ours.bits << '/' << theirs.bits;
}

// The exact midpoint between a float and the next; past the largest float
// the next is 2^128, where rounding goes over to infinity.
double midpoint_after(float f) {
    const float next = std::nextafter(f, INFINITY);
    return (double{f} + (std::isinf(next) ? std::ldexp(1.0, 128) : double{next})) / 2;
}

// The exact decimal expansion of a double (every float and every midpoint
// of two floats is one), from the native library.
std::string exact(double value) { return scientific(value, 800, false); }

float from_bits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// The floats the game's numbers meet at their edges: zero's neighbours, the
// end of the subnormals, the powers of two, the largest.
std::vector<float> edge_floats() {
    std::vector<float> floats;
    for (std::uint32_t bits : {0x00000001u, 0x00000002u, 0x00000003u, 0x007FFFFFu, 0x00800000u, 0x00800001u,
                               0x3F7FFFFFu, 0x3F800000u, 0x3F800001u, 0x7F7FFFFEu, 0x7F7FFFFFu})
        floats.push_back(from_bits(bits));
    for (int exponent = -149; exponent <= 127; ++exponent) floats.push_back(std::ldexp(1.0f, exponent));
    for (float f : {0.1f, 0.5f, 1.5f, 3.1415927f, 12345678.0f, 16777216.0f, 1e-10f, 1e10f, 9.999999e37f})
        floats.push_back(f);
    return floats;
}

std::vector<float> random_floats(int count) {
    std::mt19937 random(20270102);
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7F7FFFFF);
    std::vector<float> floats;
    for (int i = 0; i < count; ++i) floats.push_back(from_bits(bits(random)));
    return floats;
}

TEST(DecimalConversion, FloatsWrittenExactlyAsTheNumberCodeAsks) {
    for (float f : edge_floats()) expect_same_text(f, 120);
    for (float f : random_floats(20000)) expect_same_text(f, 120);
}

TEST(DecimalConversion, DoublesRoundedToEveryPrecision) {
    // Ties of the exact value (2.5, 0.125, ...) go to the even digit; 9.5 and
    // 0.96 carry into a new leading digit.
    for (double value : {0.0, -0.0, 1.0, -1.0, 2.5, 3.5, 9.5, 0.125, 0.375, 0.96, 99.95, 1e300, 5e-324,
                         std::numeric_limits<double>::max(), std::numeric_limits<double>::min()})
        for (int precision : {0, 1, 2, 3, 6, 17, 120, 800}) expect_same_text(value, precision);
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> bits(0, 0x7FEFFFFFFFFFFFFF);
    std::uniform_int_distribution<int> precision(0, 40);
    for (int i = 0; i < 3000; ++i) expect_same_text(std::bit_cast<double>(bits(random)), precision(random));
}

TEST(DecimalConversion, WritingRefusesATooSmallBuffer) {
    char text[5];
    auto result = matka::write_scientific(text, text + sizeof text, 1.5, 3);  // "1.500e+00"
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
}

TEST(DecimalConversion, FloatsReadBackAndMidpointsRoundToEven) {
    for (float f : edge_floats()) {
        expect_same_reading(exact(f));
        expect_same_reading(std::string(1, '-').append(exact(f)));
        // The exact midpoint after it (a tie), and the doubles either side.
        const double midpoint = midpoint_after(f);
        expect_same_reading(exact(midpoint));
        expect_same_reading(exact(std::nextafter(midpoint, 0.0)));
        expect_same_reading(exact(std::nextafter(midpoint, INFINITY)));
    }
    for (float f : random_floats(20000)) {
        const double midpoint = midpoint_after(f);
        expect_same_reading(exact(midpoint));
        expect_same_reading(exact(std::nextafter(midpoint, 0.0)));
        expect_same_reading(exact(std::nextafter(midpoint, INFINITY)));
        char shortest[32];
        expect_same_reading(std::string(shortest, std::to_chars(shortest, shortest + sizeof shortest, f).ptr));
    }
}

TEST(DecimalConversion, RandomDecimalNumbersAcrossTheFloatsRange) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> length(1, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-80, 60);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += static_cast<char>('0' + digit(random));
        expect_same_reading(text + "e" + std::to_string(exponent(random)));
    }
}

TEST(DecimalConversion, TheFormOfANumber) {
    const std::string long_digits(300, '7');
    for (const std::string& text : std::vector<std::string>{"", "-", ".", "-.", "e5", "x", " 1", "+1", "0", "-0", "00012", "0.000", "5.", ".5", "-.5", "1.5e+3", "1.5E-3",
          "1e", "1e+", "1e-", "1ex", "1.5x", "2e3.5", "1e99999999999999999999", "1e-99999999999999999999",
          "0e99999999", "1e39", "1e38", "3.4028235e38", "3.4028236e38", "1e-45", "7e-46", "8e-46", "1e-46", "1e-47",
          "0." + long_digits + "e5", long_digits + "e-300", "1" + std::string(200, '0') + "e-200"})
        expect_same_reading(text);
}

}  // namespace
