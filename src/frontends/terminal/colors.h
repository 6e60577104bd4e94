// How the sixteen screen colours are shown on a terminal: the nearest entries
// of the fixed part of a 256-colour palette, or the ANSI colours in PC order.
#pragma once

#include <array>

#include "console/screen_grid.h"

namespace matka {

// One screen colour as the terminal draws it.
struct TerminalColor {
    int index = 0;      // the terminal's colour number
    bool bold = false;  // the bright half of an eight-colour terminal
};

struct ColorScheme {
    bool has_colors = false;
    std::array<TerminalColor, 16> foreground{};
    int background = 0;  // black, whatever the terminal's theme makes of its first colours
};

// The entry of colours 16-255 of the standard 256-colour palette (the 6x6x6
// cube and the grey ramp) closest to `color`. The first sixteen are left out
// because terminal themes redefine them.
int nearest_fixed_256_color(Rgb color);
// The RGB value of an entry 16-255 of that palette.
Rgb fixed_256_color(int index);

// The scheme for a terminal with `colors` colours (terminfo's "colors"; 0 or
// less when it has none).
ColorScheme color_scheme_for(int colors);

}  // namespace matka
