// Builds the window's embedded font: reads a PC screen font (PSF version 1
// or 2, gzip-compressed or plain) with its Unicode table, finds the glyph of
// every code page 437 byte through that byte's Unicode character, and writes
// a C++ source with a 256 x 16-byte table. Fails when the font is not 8x16
// or when a byte that must show something has no glyph, so a broken font
// never reaches the binary.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "console/codec.h"
#include "console/cp437.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

bool read_font_file(const char* path, Bytes& out) {
    gzFile file = gzopen(path, "rb");
    if (!file) return false;
    std::uint8_t buffer[1 << 14];
    for (;;) {
        int got = gzread(file, buffer, sizeof buffer);
        if (got < 0) {
            gzclose(file);
            return false;
        }
        if (got == 0) break;
        out.insert(out.end(), buffer, buffer + got);
    }
    gzclose(file);
    return true;
}

struct Font {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<Bytes> glyphs;             // one row byte per pixel row (8 pixels wide)
    std::map<char32_t, std::size_t> index;  // Unicode character -> glyph, first mention wins
};

std::uint32_t le32(const Bytes& d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
           static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// Version 1: 4-byte header, 256 or 512 glyphs 8 pixels wide, then 16-bit
// little-endian Unicode values per glyph; 0xFFFE starts combining sequences
// (skipped), 0xFFFF ends the glyph's list.
bool parse_psf1(const Bytes& d, Font& font, std::string& error) {
    std::uint8_t mode = d[2];
    font.width = 8;
    font.height = d[3];
    std::size_t count = (mode & 0x01) ? 512 : 256;
    if (!(mode & 0x06)) {
        error = "the font has no Unicode table";
        return false;
    }
    std::size_t at = 4;
    if (d.size() < at + count * font.height) {
        error = "the font is cut short";
        return false;
    }
    for (std::size_t g = 0; g < count; ++g, at += font.height)
        font.glyphs.emplace_back(d.begin() + static_cast<std::ptrdiff_t>(at),
                                 d.begin() + static_cast<std::ptrdiff_t>(at + font.height));
    for (std::size_t g = 0; g < count && at + 1 < d.size(); ++g) {
        bool in_sequence = false;
        while (at + 1 < d.size()) {
            char32_t u = static_cast<char32_t>(d[at] | d[at + 1] << 8);
            at += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) in_sequence = true;
            else if (!in_sequence) font.index.emplace(u, g);
        }
    }
    return true;
}

// Version 2: 32-byte header with the glyph size, then UTF-8 Unicode lists
// per glyph; 0xFE starts sequences (skipped), 0xFF ends the list.
bool parse_psf2(const Bytes& d, Font& font, std::string& error) {
    if (d.size() < 32) {
        error = "the font is cut short";
        return false;
    }
    std::uint32_t header_size = le32(d, 8), flags = le32(d, 12), count = le32(d, 16), glyph_size = le32(d, 20);
    font.height = le32(d, 24);
    font.width = le32(d, 28);
    if (!(flags & 1)) {
        error = "the font has no Unicode table";
        return false;
    }
    std::size_t at = header_size;
    if (font.width != 8 || glyph_size != font.height || d.size() < at + std::size_t{count} * glyph_size) {
        error = "the font is not 8 pixels wide or is cut short";
        return false;
    }
    for (std::size_t g = 0; g < count; ++g, at += glyph_size)
        font.glyphs.emplace_back(d.begin() + static_cast<std::ptrdiff_t>(at),
                                 d.begin() + static_cast<std::ptrdiff_t>(at + glyph_size));
    for (std::size_t g = 0; g < count && at < d.size(); ++g) {
        // Each glyph's characters in UTF-8, up to 0xFF; after 0xFE come
        // sequences of combining characters, which the table leaves out.
        bool in_sequence = false;
        matka::Utf8Decoder utf8;
        while (at < d.size()) {
            std::uint8_t byte = d[at++];
            if (byte == 0xFF || byte == 0xFE) {
                (void)utf8.finish();
                if (byte == 0xFF) break;
                in_sequence = true;
                continue;
            }
            matka::Decoded decoded = utf8.feed(byte);
            for (std::size_t k = 0; k < decoded.count; ++k)
                if (!in_sequence && decoded.characters[k] != matka::REPLACEMENT_CHARACTER)
                    font.index.emplace(decoded.characters[k], g);
        }
    }
    return true;
}

bool parse_font(const Bytes& d, Font& font, std::string& error) {
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) return parse_psf1(d, font, error);
    if (d.size() >= 4 && le32(d, 0) == 0x864AB572u) return parse_psf2(d, font, error);
    error = "not a PC screen font";
    return false;
}

bool blank_allowed(int byte) { return byte == 0x00 || byte == 0x20 || byte == 0xFF; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: font_gen FONT.psf[.gz] OUTPUT.cpp\n");
        return 2;
    }
    Bytes data;
    if (!read_font_file(argv[1], data)) {
        std::fprintf(stderr, "font_gen: cannot read %s\n", argv[1]);
        return 1;
    }
    Font font;
    std::string error;
    if (!parse_font(data, font, error)) {
        std::fprintf(stderr, "font_gen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (font.width != 8 || font.height != 16) {
        std::fprintf(stderr, "font_gen: %s is %ux%u, the screen needs 8x16\n", argv[1], font.width, font.height);
        return 1;
    }

    std::vector<Bytes> table(256, Bytes(16, 0));
    int missing = 0;
    for (int byte = 0; byte < 256; ++byte) {
        char32_t u = matka::cp437_to_unicode[static_cast<std::size_t>(byte)];
        auto found = font.index.find(u);
        if (found != font.index.end()) table[static_cast<std::size_t>(byte)] = font.glyphs[found->second];
        bool blank = true;
        for (std::uint8_t row : table[static_cast<std::size_t>(byte)]) blank = blank && row == 0;
        if (blank && !blank_allowed(byte)) {
            std::fprintf(stderr, "font_gen: %s has no glyph for byte 0x%02X (U+%04X)\n", argv[1],
                         static_cast<unsigned>(byte), static_cast<unsigned>(u));
            ++missing;
        }
    }
    if (missing) return 1;

    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "font_gen: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "// Generated by font_gen from %s; do not edit.\n", argv[1]);
    std::fprintf(out, "#include \"frontends/picture/font.h\"\n\nnamespace matka {\n\n");
    std::fprintf(out, "const std::array<Glyph, 256> FONT_8X16 = {{\n");
    for (int byte = 0; byte < 256; ++byte) {
        std::fprintf(out, "    {{");
        for (int row = 0; row < 16; ++row)
            std::fprintf(out, "%s0x%02X", row ? ", " : "",
                         static_cast<unsigned>(table[static_cast<std::size_t>(byte)][static_cast<std::size_t>(row)]));
        std::fprintf(out, "}},  // 0x%02X\n", static_cast<unsigned>(byte));
    }
    std::fprintf(out, "}};\n\n}  // namespace matka\n");
    bool ok = std::fclose(out) == 0;
    return ok ? 0 : 1;
}
