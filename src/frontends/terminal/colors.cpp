/*
 * Turns a terminal's colour count into a scheme for the sixteen screen colours. From 256 colours
 * up, each takes its closest entry in 16-255 from a table the compiler fills with the same search
 * that nearest_fixed_256_color() runs; from 8 up, an ANSI number; below that the scheme keeps its
 * defaults.
 */
#include "frontends/terminal/colors.h"

namespace matka {

namespace {

constexpr std::array<int, 6> CUBE_LEVELS = {0, 95, 135, 175, 215, 255};

constexpr int squared_distance(Rgb a, Rgb b) {
    int red = a.red - b.red;
    int green = a.green - b.green;
    int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// ANSI numbers colours red=1, green=2, blue=4; the PC blue=1, green=2, red=4.
constexpr std::array<int, 8> ANSI_FOR_PC = {0, 4, 2, 6, 1, 5, 3, 7};

// The index must be 16-255. The cube counts 36 per red step, 6 per green and 1 per blue: 110
// leaves 94, digits 2, 3, 4, so 135, 175, 215. The greys run from 8 at 232 to 238 at 255.
constexpr Rgb fixed_color(int index) {
    if (index >= 232) {
        auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {level, level, level};
    }
    int cube = index - 16;
    return {static_cast<std::uint8_t>(CUBE_LEVELS[static_cast<std::size_t>(cube / 36)]),
            static_cast<std::uint8_t>(CUBE_LEVELS[static_cast<std::size_t>(cube / 6 % 6)]),
            static_cast<std::uint8_t>(CUBE_LEVELS[static_cast<std::size_t>(cube % 6)])};
}

constexpr int nearest_fixed_color(Rgb color) {
    int best = 16;
    int best_distance = squared_distance(color, fixed_color(16));
    for (int index = 17; index < 256; ++index) {
        int distance = squared_distance(color, fixed_color(index));
        // On a tie the lower index stays, so a cube entry wins over an equally close grey.
        if (distance < best_distance) {
            best = index;
            best_distance = distance;
        }
    }
    return best;
}

// The palette's nearest entries, found once by the compiler rather than
// searched at every start.
constexpr std::array<int, 16> NEAREST_FOR_PALETTE = [] {
    std::array<int, 16> nearest{};
    for (std::size_t pc = 0; pc < 16; ++pc) nearest[pc] = nearest_fixed_color(PALETTE[pc]);
    return nearest;
}();

}  // namespace

Rgb fixed_256_color(int index) { return fixed_color(index); }

int nearest_fixed_256_color(Rgb color) { return nearest_fixed_color(color); }

ColorScheme color_scheme_for(int colors) {
    ColorScheme scheme;
    if (colors < 8) return scheme;
    scheme.has_colors = true;
    for (std::size_t pc = 0; pc < 16; ++pc) {
        TerminalColor& shown = scheme.foreground[pc];
        if (colors >= 256) {
            shown.index = NEAREST_FOR_PALETTE[pc];
        } else {
            // PC 12 gives 12 % 8 = 4, ANSI 1; sixteen colours make it 9, fewer keep 1 in bold.
            bool bright = pc >= 8;
            shown.index = ANSI_FOR_PC[pc % 8];
            if (bright && colors >= 16)
                shown.index += 8;
            else
                shown.bold = bright;
        }
    }
    // Entry 16 is exact black; ANSI black is the best an eight- or
    // sixteen-colour terminal offers.
    scheme.background = colors >= 256 ? 16 : 0;
    return scheme;
}

}  // namespace matka
