// Draws matka's application icon as a PNG of a given size, at build time:
// two character cells of the game's own screen side by side, the traveller
// (the filled smiley, code page 437 byte 0x02) in yellow and a note of its
// tunes (byte 0x0E) in light cyan, on the screen's black. The glyphs are the
// window's built-in 8x16 font and the colours its palette, so the icon is
// made from the same pixels the game shows and nothing is drawn by hand.
//
// The two cells make a 16x16 picture, scaled up by whole pixels (crisp, as
// the window scales) and centred, so sizes that are not multiples of 16
// get a black margin.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/screen_grid.h"
#include "frontends/picture/font.h"

namespace {

struct IconCell {
    unsigned char byte;   // code page 437
    unsigned char color;  // palette index
};

constexpr IconCell ICON_CELLS[] = {{0x02, 14}, {0x0E, 11}};
constexpr int PICTURE_SIZE = 16;  // two 8x16 cells

matka::Rgb picture_pixel(int x, int y) {
    const IconCell& cell = ICON_CELLS[x / 8];
    const matka::Glyph& glyph = matka::FONT_8X16[cell.byte];
    bool lit = (glyph[static_cast<std::size_t>(y)] >> (7 - x % 8)) & 1;
    return matka::PALETTE[lit ? cell.color : 0];
}

std::vector<unsigned char> draw_icon(int size) {
    int scale = size / PICTURE_SIZE;
    int margin = (size - scale * PICTURE_SIZE) / 2;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(size * size * 3), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int px = (x - margin) / scale, py = (y - margin) / scale;
            bool inside = x >= margin && y >= margin && px < PICTURE_SIZE && py < PICTURE_SIZE;
            matka::Rgb color = inside ? picture_pixel(px, py) : matka::PALETTE[0];
            std::size_t at = static_cast<std::size_t>((y * size + x) * 3);
            rgb[at] = color.red;
            rgb[at + 1] = color.green;
            rgb[at + 2] = color.blue;
        }
    }
    return rgb;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_gen SIZE OUTPUT.png\n");
        return 2;
    }
    char* end = nullptr;
    long size = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || size < PICTURE_SIZE || size > 1024) {
        std::fprintf(stderr, "icon_gen: the size must be a number from %d to 1024, not '%s'\n", PICTURE_SIZE,
                     argv[1]);
        return 2;
    }
    std::vector<unsigned char> rgb = draw_icon(static_cast<int>(size));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, argv[2], 0, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "icon_gen: cannot write %s: %s\n", argv[2], image.message);
        return 1;
    }
    return 0;
}
