/*
 * Compares the text that format_number gives for a float with the exact string expected, in plain
 * form, in exponent form and for values that are not finite. The tables of cases run through
 * expect_shown, which names the failing value and lets the remaining cases run. The expected
 * strings include the blanks: a space or a minus sign in front and one space behind, so a change
 * to either fails here.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

namespace matka {
namespace {

struct FormatCase {
    float value;
    const char* shown;
};

void expect_shown(const FormatCase& c) {
    EXPECT_EQ(format_number(c.value), c.shown) << "value " << static_cast<double>(c.value);
}

// Seven digits are the limit of the plain form for whole numbers: 9999999 still fits, with either
// sign.
TEST(NumberFormat, ScoresAndSmallWholeNumbers) {
    const FormatCase cases[] = {
        {0.0f, " 0 "},         {12.0f, " 12 "},         {150.0f, " 150 "},     {-1.0f, "-1 "},
        {-3.0f, "-3 "},        {100.0f, " 100 "},       {1000000.0f, " 1000000 "},
        {1234567.0f, " 1234567 "}, {9999999.0f, " 9999999 "}, {-9999999.0f, "-9999999 "},
    };
    for (const auto& c : cases) expect_shown(c);
}

TEST(NumberFormat, NegativeZeroShowsAsZero) { EXPECT_EQ(format_number(-0.0f), " 0 "); }

// With eight digits, 12345678 keeps seven and its last 8 rounds 1.2345678 up to 1.234568. In
// 99999992 the eighth digit is 2, so the nines stay. Trailing zeros are dropped, which leaves
// 1E+07 for ten million.
TEST(NumberFormat, EightDigitsAndMoreUseExponentForm) {
    const FormatCase cases[] = {
        {10000000.0f, " 1E+07 "},
        {-10000000.0f, "-1E+07 "},
        {12345678.0f, " 1.234568E+07 "},
        {12345670.0f, " 1.234567E+07 "},
        {99999992.0f, " 9.999999E+07 "},
        {100000000.0f, " 1E+08 "},
        {1e15f, " 1E+15 "},
        {FLT_MAX, " 3.402823E+38 "},
        {-FLT_MAX, "-3.402823E+38 "},
    };
    for (const auto& c : cases) expect_shown(c);
}

// The plain form lasts while seven places after the point are enough: 1e-7 needs exactly seven,
// but 2.5e-7 would need eight (.00000025) and takes an exponent.
TEST(NumberFormat, FractionsHaveNoZeroBeforeThePoint) {
    const FormatCase cases[] = {
        {0.5f, " .5 "},           {0.05f, " .05 "},         {-0.25f, "-.25 "},
        {0.1f, " .1 "},           {1.5f, " 1.5 "},          {123.456f, " 123.456 "},
        {1.0f / 3.0f, " .3333333 "}, {2.0f / 3.0f, " .6666667 "}, {0.1234567f, " .1234567 "},
        {1e-7f, " .0000001 "},    {1e-6f, " .000001 "},     {-2.5e-7f, "-2.5E-07 "},
    };
    for (const auto& c : cases) expect_shown(c);
}

// 0.01234567 has only seven significant digits, but the zero after the point makes eight places,
// so it takes an exponent where .1234567 does not.
TEST(NumberFormat, SmallValuesUseNegativeExponents) {
    const FormatCase cases[] = {
        {1.5e-8f, " 1.5E-08 "},
        {-1.5e-8f, "-1.5E-08 "},
        {1e-8f, " 1E-08 "},
        {1.1e-7f, " 1.1E-07 "},
        {0.01234567f, " 1.234567E-02 "},
        {FLT_MIN, " 1.175494E-38 "},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
        {std::bit_cast<float>(std::uint32_t{0x007FFFFF}), " 1.175494E-38 "},  // largest subnormal
    };
    for (const auto& c : cases) expect_shown(c);
}

// The eighth significant digit of the exact binary value decides: 5 or more
// rounds up (ties too), carrying into a new leading digit when all seven are 9.
TEST(NumberFormat, RoundsHalfUpFromTheExactValue) {
    const FormatCase cases[] = {
        {1234568.5f, " 1234569 "},        // a tie goes up, not to the even digit
        {1234567.5f, " 1234568 "},
        {12345685.0f, " 1.234569E+07 "},  // a tie in exponent form
        {999999.9375f, " 999999.9 "},     // 999999.9|375 stays below a million
        {0.01f, " .01 "},                 // stored as .009999999776...
        {1e-5f, " .00001 "},              // stored as .000009999999747...
        {99999997952.0f, " 1E+11 "},      // 9.9999997952E+10 carries into the exponent
        {9.99999991e-38f, " 1E-37 "},
    };
    for (const auto& c : cases) expect_shown(c);
}

TEST(NumberFormat, ValuesTheGameNeverHoldsStillPrint) {
    EXPECT_EQ(format_number(std::numeric_limits<float>::infinity()), " Inf ");
    EXPECT_EQ(format_number(-std::numeric_limits<float>::infinity()), "-Inf ");
    // The sign place of a NaN is left open: substr(1) skips it and compares the rest.
    EXPECT_EQ(format_number(std::numeric_limits<float>::quiet_NaN()).substr(1), "NaN ");
}

}  // namespace
}  // namespace matka
