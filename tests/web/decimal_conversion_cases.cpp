// The number code's two conversions over a fixed list of cases, one line
// each: built natively (the library's std::to_chars and std::from_chars) and
// for the browser (the web build's own, through charconv_compat.h), and the
// two outputs compared by tests/web/check.sh, so that the conversions are
// checked as the browser runs them. The cases come from a generator whose
// every step the standard fixes (mt19937's raw output), so both builds make
// the same ones.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

std::mt19937 random_bits(20270102);

std::uint32_t below(std::uint32_t bound) { return static_cast<std::uint32_t>(random_bits() % bound); }

float float_of(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint32_t bits_of(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// What the number code asks of a float: its exact digits.
std::string written(double value) {
    char text[200];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 120);
    if (result.ec != std::errc{}) return "error";
    return std::string(text, result.ptr);
}

// (The two libraries number the errors differently.)
const char* error_name(std::errc ec) {
    if (ec == std::errc{}) return "ok";
    if (ec == std::errc::invalid_argument) return "invalid";
    if (ec == std::errc::result_out_of_range) return "out of range";
    return "other";
}

void read(const std::string& text) {
    float value = 42.0f;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    std::printf("read %s: %s %d %08x\n", text.c_str(), error_name(result.ec),
                static_cast<int>(result.ptr - text.data()), static_cast<unsigned>(bits_of(value)));
}

}  // namespace

int main() {
    for (int i = 0; i < 3000; ++i) {
        const float f = float_of(below(0x7F800000));
        std::printf("write %08x: %s\n", static_cast<unsigned>(bits_of(f)), written(f).c_str());
        // The midpoint to the next float, a tie, and the doubles either side.
        const float next = std::nextafter(f, INFINITY);
        const double midpoint = (double{f} + (std::isinf(next) ? std::ldexp(1.0, 128) : double{next})) / 2;
        for (double around : {midpoint, std::nextafter(midpoint, 0.0), std::nextafter(midpoint, INFINITY)}) {
            std::string text = written(around);
            // The number code's form: digits, then the power of ten.
            std::string digits;
            for (char c : text.substr(0, text.find('e'))) {
                if (c != '.') digits += c;
            }
            const int exponent = std::stoi(text.substr(text.find('e') + 1)) - 120;
            read(digits + "e" + std::to_string(exponent));
        }
        std::string typed;
        for (std::uint32_t n = 1 + below(12); n > 0; --n) typed += static_cast<char>('0' + below(10));
        read(typed + "e" + std::to_string(static_cast<int>(below(100)) - 60));
    }
    for (const char* text : {"0", "-0", "1e39", "1e-46", "7e-46", "8e-46", "3.4028235e38", "3.4028236e38", "1e", ".5",
                             "5.", "-", "+1", "1e99999999999999999999"})
        read(text);
    return 0;
}
