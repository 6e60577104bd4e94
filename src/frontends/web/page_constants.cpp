// Writes the page's constants.js from the C++ side's own definitions, so
// that the page and the program never disagree: the timer's clock, the
// square wave's amplitude, the keys that only modify or compose, and the
// modifier bits of a keydown. Run by the host build.
//   page_constants OUTPUT
#include <cstdio>
#include <limits>

#include "console/music_player.h"
#include "frontends/audio/square_wave.h"
#include "frontends/web/web_keys.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: page_constants OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    using namespace matka;
    std::fprintf(out, "// Made by the build from the C++ side's definitions (page_constants.cpp).\n");
    std::fprintf(out, "export const TIMER_CLOCK_HZ = %d;\n", TIMER_CLOCK_HZ);
    std::fprintf(out, "// The native square wave's amplitude, of full scale.\n");
    std::fprintf(out, "export const VOLUME = %d / %d;\n", int{SQUARE_WAVE_AMPLITUDE},
                 int{std::numeric_limits<std::int16_t>::max()} + 1);
    std::fprintf(out, "// Keys that only modify or compose: what they lead to comes as text.\n");
    std::fprintf(out, "export const NON_KEYS = [");
    const char* separator = "";
    for (std::string_view name : NON_KEY_NAMES) {
        std::fprintf(out, "%s'%.*s'", separator, static_cast<int>(name.size()), name.data());
        separator = ", ";
    }
    std::fprintf(out, "];\n");
    std::fprintf(out, "export const MOD_SHIFT = %u;\nexport const MOD_CTRL = %u;\nexport const MOD_ALT = %u;\n",
                 unsigned{MOD_SHIFT}, unsigned{MOD_CTRL}, unsigned{MOD_ALT});
    std::fprintf(out, "export const MOD_ALT_GRAPH = %u;\nexport const MOD_META = %u;\n", unsigned{MOD_ALT_GRAPH},
                 unsigned{MOD_META});
    return std::fclose(out) == 0 ? 0 : 1;
}
