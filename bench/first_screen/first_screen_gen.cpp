// Writes the game's first screen as a C header for the bare yardstick
// (bare_ncurses.c): the menu as a headless run of the game leaves it, in
// runs of one colour as UTF-8, with the 256-colour terminal's colour numbers
// matka uses, and the cursor. So the yardstick draws exactly matka's screen
// without running (or linking) any of matka.
//
//   first_screen_gen OUTPUT.h
#include <cstdio>
#include <string>

#include "console/cp437.h"
#include "frontends/headless/headless.h"
#include "frontends/terminal/colors.h"
#include "game/game.h"
#include "scenes/the_story.h"

namespace {

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0u | (c >> 6));
        out += static_cast<char>(0x80u | (c & 0x3Fu));
    } else {
        out += static_cast<char>(0xE0u | (c >> 12));
        out += static_cast<char>(0x80u | ((c >> 6) & 0x3Fu));
        out += static_cast<char>(0x80u | (c & 0x3Fu));
    }
    return out;
}

std::string c_string(const std::string& bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        char escaped[8];
        if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_screen_gen OUTPUT.h\n");
        return 2;
    }
    matka::Headless headless;
    matka::run_game(headless.console, matka::the_story());  // no keys: the first screen, then the end
    const matka::ScreenGrid& grid = headless.display.screen;
    const matka::CursorMark cursor = headless.display.cursor;
    matka::ColorScheme scheme = matka::color_scheme_for(256);

    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "/* Made by first_screen_gen from a headless run of the game: its first screen. */\n");
    std::fprintf(out, "struct run { int row, column, color; const char *text; };\n");
    std::fprintf(out, "static const int background_color = %d;\n", scheme.background);
    std::fprintf(out, "static const int terminal_color[16] = {");
    for (int c = 0; c < 16; ++c) std::fprintf(out, "%s%d", c ? ", " : "", scheme.foreground[static_cast<std::size_t>(c)].index);
    std::fprintf(out, "};\n");
    std::fprintf(out, "static const int cursor_row = %d, cursor_column = %d;\n", cursor.row - 1, cursor.column - 1);
    std::fprintf(out, "static const struct run runs[] = {\n");
    int count = 0;
    for (int row = 1; row <= matka::SCREEN_ROWS; ++row) {
        int column = 1;
        while (column <= matka::SCREEN_COLUMNS) {
            const matka::Cell& first = grid.at(row, column);
            // Blanks are the cleared screen's own; a run is one colour.
            if (first.byte == ' ' || first.byte == 0) {
                ++column;
                continue;
            }
            int start = column;
            std::string text;
            while (column <= matka::SCREEN_COLUMNS && grid.at(row, column).color == first.color &&
                   grid.at(row, column).byte != 0) {
                text += utf8(matka::cp437_to_unicode[grid.at(row, column).byte]);
                ++column;
            }
            std::fprintf(out, "    {%d, %d, %d, %s},\n", row - 1, start - 1, first.color & 15, c_string(text).c_str());
            ++count;
        }
    }
    std::fprintf(out, "};\nstatic const int run_count = %d;\n", count);
    return std::fclose(out) == 0 ? 0 : 1;
}
