#include "console/number_parse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "console/number_format.h"

namespace matka {
namespace {

struct NumberCase {
    std::string_view line;
    float value;
};

// Holds no value, since these tests say nothing about what the reading's value is when a line is
// refused.
struct RejectedCase {
    std::string_view line;
    Rejection rejection;
};

void expect_number(const NumberCase& c) {
    const NumberReading reading = parse_number(c.line);
    EXPECT_EQ(reading.rejection, Rejection::none) << "line \"" << c.line << "\"";
    // Exact: the same float, bit for bit (so +0, never -0).
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reading.value), std::bit_cast<std::uint32_t>(c.value))
        << "line \"" << c.line << "\" read as " << static_cast<double>(reading.value);
}

void expect_rejected(const RejectedCase& c) {
    EXPECT_EQ(parse_number(c.line).rejection, c.rejection) << "line \"" << c.line << "\"";
}

// An exponent letter without digits after it counts as exponent zero, so "1e" and "1e-" are both
// 1. D works as E does, and a type mark at the end leaves a fitting value as it is.
TEST(ParseNumber, TypedAnswers) {
    const NumberCase cases[] = {
        {"", 0.0f},      {"   ", 0.0f},    {"  7  ", 7.0f},  {"+3", 3.0f},   {"-1", -1.0f},
        {"2.", 2.0f},    {"1.5", 1.5f},    {".5", 0.5f},     {"-.25", -0.25f}, {"1 0", 10.0f},
        {"1e2", 100.0f}, {"1D2", 100.0f},  {"1d2", 100.0f},  {"1E+2", 100.0f}, {"25e-1", 2.5f},
        {"5!", 5.0f},    {"5#", 5.0f},     {"5%", 5.0f},     {"5&", 5.0f},   {"5% ", 5.0f},
        {"\t\n7", 7.0f}, {"007", 7.0f},    {"-0", 0.0f},     {"1e", 1.0f},   {"1e-", 1.0f},
    };
    for (const auto& c : cases) expect_number(c);
}

// Blanks may stand anywhere inside a decimal number and are left out.
TEST(ParseNumber, BlanksInsideADecimalNumberAreSkipped) {
    // Tab, carriage return and line feed count as blanks just as the space does, and they may also
    // split the exponent: "1e - 2" is 1e-2.
    const NumberCase cases[] = {
        {"1 2 3", 123.0f}, {"- 5", -5.0f},   {"1 . 5", 1.5f}, {"1 e 2", 100.0f},
        {"1e - 2", 0.01f}, {"1\t0", 10.0f}, {"1\r0", 10.0f}, {"1\n0", 10.0f},
    };
    for (const auto& c : cases) expect_number(c);
}

// A line without any digit is a zero, whatever sign, point or exponent it has.
TEST(ParseNumber, NoDigitsReadsAsZero) {
    for (const std::string_view line : {"", "-", "+", ".", "-.", "e", "E5", "-e", "%", "&"}) {
        // The comparison is by bits, so "-" and "-." must give +0 as well.
        expect_number({line, 0.0f});
    }
}

// Without a & mark at the end, a value that fits 16 bits is read as signed: &HFFFF is 65535 -
// 65536 = -1. The value decides, not the digit count, so &H0000FFFF is -1 too. A closing & keeps
// it positive (65535), while ! and % do not. From &H10000 on, an unmarked value is read as
// unsigned up to 32 bits. Octal follows the same rule: &O177777 is also 65535 and so -1.
TEST(ParseNumber, HexAndOctal) {
    const NumberCase cases[] = {
        {"&HFFFF", -1.0f},         {"&hffff", -1.0f},         {"&H8000", -32768.0f},
        {"&H7FFF", 32767.0f},      {"&H10", 16.0f},           {"&O17", 15.0f},
        {"&o17", 15.0f},           {"&17", 15.0f},            {"  &H10  ", 16.0f},
        {"&H", 0.0f},              {"&", 0.0f},               {"&H0000FFFF", -1.0f},
        {"&HFFFF&", 65535.0f},     {"&H8000&", 32768.0f},     {"&HFFFF%", -1.0f},
        {"&HFFFF!", -1.0f},        {"&H10#", 16.0f},          {"&H10000", 65536.0f},
        {"&H7FFFFFFF&", 2147483648.0f},                       // rounded to the nearest float
        {"&HFFFFFFFF", 4294967296.0f},                        // 4294967295, rounded
        {"&O177777", -1.0f},       {"&37777777777", 4294967296.0f},
    };
    for (const auto& c : cases) expect_number(c);
}

// Both &H100000000 and &O40000000000 are 2^32, the first value past 32 bits. Unlike in decimal
// numbers, a blank between the digits is refused. With a closing &, the limit is 2147483647, so
// &H80000000& is a type mismatch and does not wrap to a negative number.
TEST(ParseNumber, HexAndOctalRejections) {
    const RejectedCase cases[] = {
        {"&H100000000", Rejection::overflow},        {"&HFFFFFFFFF", Rejection::overflow},
        {"&O40000000000", Rejection::overflow},      {"&40000000000", Rejection::overflow},
        {"&H1 0", Rejection::redo_from_start},       {"&H 10", Rejection::redo_from_start},
        {"&HG", Rejection::redo_from_start},         {"&8", Rejection::redo_from_start},
        {"&H10000%", Rejection::type_mismatch},      {"&HFFFFFFFF&", Rejection::type_mismatch},
        {"&H80000000&", Rejection::type_mismatch},   {"&H10 x", Rejection::redo_from_start},
    };
    for (const auto& c : cases) expect_rejected(c);
}

// A type mark must stand directly after the number: "5 %" is refused although "5% " is accepted.
TEST(ParseNumber, NotOneNumberIsRedoFromStart) {
    for (const std::string_view line :
         {"1,5", "3a", "abc", "1 2 x", "1.2.3", "5 %", "5%%", "1e2e3", "--1", "5x!", "\x84", "1\x94"}) {
        expect_rejected({line, Rejection::redo_from_start});
    }
}

// A point or an exponent rules out % and & even when the value is whole, as in "5.%" and "1e2%".
// The mismatch also comes before the check for leftover text: "5.5% x" is not a redo from start.
TEST(ParseNumber, TypeMarksThatDoNotFitAreTypeMismatch) {
    const RejectedCase cases[] = {
        {"5.5%", Rejection::type_mismatch},        {"5.%", Rejection::type_mismatch},
        {"1e2%", Rejection::type_mismatch},        {"32768%", Rejection::type_mismatch},
        {"-32769%", Rejection::type_mismatch},     {"2147483648&", Rejection::type_mismatch},
        {"-2147483649&", Rejection::type_mismatch}, {"99999999999999999999&", Rejection::type_mismatch},
        {"1.0&", Rejection::type_mismatch},        {"5.5% x", Rejection::type_mismatch},
    };
    for (const auto& c : cases) expect_rejected(c);
    // The limits themselves are accepted, with one more on the negative side. The range is checked
    // on the written number, before rounding: 2147483647& passes and becomes the float 2147483648,
    // while 2147483648& is refused although it would give the same float.
    const NumberCase accepted[] = {
        {"32767%", 32767.0f},        {"-32768%", -32768.0f},     {"00032767%", 32767.0f},
        {"2147483647&", 2147483648.0f}, {"-2147483648&", -2147483648.0f}, {"5.5!", 5.5f},
        {"1e2#", 100.0f},
    };
    for (const auto& c : accepted) expect_number(c);
}

// The written decimal value is rounded once, straight to the nearest float.
TEST(ParseNumber, RoundsCorrectlyToSinglePrecision) {
    const NumberCase cases[] = {
        {"16777217", 16777216.0f},  // a tie: to the even neighbour
        {"16777219", 16777220.0f},
        {"16777217.000000000000000000001", 16777218.0f},  // just past the tie
        {"0.1", 0.1f},
        {"3.4028235e38", FLT_MAX},
        {"340282356779733661637539395458142568447", FLT_MAX},  // just below the overflow point
        {"1.17549435e-38", FLT_MIN},
        {"1.4e-45", std::numeric_limits<float>::denorm_min()},
        {"9e-46", std::numeric_limits<float>::denorm_min()},  // past half of it: up, not 0
        {"7e-46", 0.0f},                                      // under half: 0
        {"1e-46", 0.0f},
        {"1e-50", 0.0f},
        {"-1e-50", 0.0f},
        {"0e999999999999", 0.0f},
        // 1 + 2^-24 + 10^-18: a double would round it to the tie 1 + 2^-24,
        // which then goes to 1 as a float; rounded once it is 1 + 2^-23.
        {"1.000000059604644776390625", std::bit_cast<float>(std::uint32_t{0x3F800001})},
    };
    for (const auto& c : cases) expect_number(c);
}

// The 39-digit number is the midpoint between FLT_MAX and 2^128; from there on rounding would
// leave the float range. A D exponent or a # or ! mark does not widen that range, and overflow is
// reported before leftover text, as "1e39 x" shows.
TEST(ParseNumber, PastTheSinglePrecisionRangeIsOverflow) {
    for (const std::string_view line :
         {"3.5e38", "-3.5e38", "1e39", "1D400", "1e99999999999999999999", "3.4028236e38",
          "340282356779733661637539395458142568448", "1e39!", "1e39 x"}) {
        expect_rejected({line, Rejection::overflow});
    }
}

// Every number the screen shows reads back as a number within its seven
// shown digits; whole numbers and short fractions read back exactly.
TEST(ParseNumber, ReadsBackWhatThePrintShows) {
    // The smallest subnormal prints as only seven digits of its value, yet reads back exactly,
    // because its neighbours are zero and twice its size.
    const float values[] = {0.0f, 12.0f, -3.0f, 0.5f, 1234567.0f, 10000000.0f, 1.5e-8f, 0.1f, 123.456f,
                            std::numeric_limits<float>::denorm_min(), -2.5e-7f};
    for (const float value : values) {
        const NumberReading reading = parse_number(format_number(value));
        ASSERT_EQ(reading.rejection, Rejection::none) << format_number(value);
        EXPECT_EQ(reading.value, value) << format_number(value);
    }
    // Seven digits cannot tell every float from its neighbours: the extremes
    // read back as a float within a few units in the last place.
    for (const float value : {FLT_MAX, -FLT_MAX, FLT_MIN}) {
        // FLT_MAX prints as 3.402823E+38, rounded down, so reading it back cannot overflow.
        // EXPECT_FLOAT_EQ allows four units in the last place, which covers the lost digits.
        const NumberReading reading = parse_number(format_number(value));
        ASSERT_EQ(reading.rejection, Rejection::none) << format_number(value);
        EXPECT_FLOAT_EQ(reading.value, value) << format_number(value);
    }
}

// Blanks in front are dropped, tabs and line feeds included. A quote as the first character keeps
// everything up to the next quote, commas and blanks too, or up to the line's end if none follows.
// A quote further in is an ordinary character.
TEST(ParseText, TypedAnswers) {
    struct TextCase {
        std::string_view line;
        std::string_view text;
    };
    const TextCase cases[] = {
        {"  olette laulaneet  ", "olette laulaneet"},
        {"Olette laulaneet", "Olette laulaneet"},
        {"", ""},
        {"   ", ""},
        {"\t\nlukien", "lukien"},
        {"lukien\t", "lukien\t"},  // only spaces are trimmed at the end
        {"\"Matti, Teppo\"", "Matti, Teppo"},
        {"\"  sis\x84ll\x94  \"  ", "  sis\x84ll\x94  "},
        {"\"ei loppua", "ei loppua"},
        {"\"\"", ""},
        {"a\"b", "a\"b"},
        {"\x84\xFF\x94 ", "\x84\xFF\x94"},  // code page 437 letters, never blanks
    };
    for (const auto& c : cases) {
        const TextReading reading = parse_text(c.line);
        EXPECT_EQ(reading.rejection, Rejection::none) << "line \"" << c.line << "\"";
        EXPECT_EQ(reading.text, c.text) << "line \"" << c.line << "\"";
    }
}

// A comma outside quotes starts a second item even when nothing follows it, as in "a,". After a
// closing quote only blanks may follow, so "\"Matti\"x" is refused as well.
TEST(ParseText, ASecondItemIsRedoFromStart) {
    for (const std::string_view line : {"Matti, Teppo", ",", "a,", "\"Matti\", Teppo", "\"Matti\"x"}) {
        EXPECT_EQ(parse_text(line).rejection, Rejection::redo_from_start) << "line \"" << line << "\"";
    }
}

}  // namespace
}  // namespace matka
