// Arbitrary bytes through the UTF-8 <-> code page 437 codec. Every decoded
// character is a Unicode scalar value or the replacement character; there
// are never more characters than bytes (plus one at the end); a text that
// decodes without a replacement encodes back to the same bytes, and so does
// whatever was decoded, re-encoded and decoded again; every character's key
// is its code page 437 byte or a refusal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/codec.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::vector<char32_t> decode(std::string_view bytes) {
    std::vector<char32_t> characters;
    matka::decode_utf8(bytes, [&](char32_t c) { characters.push_back(c); });
    return characters;
}

std::string encode(const std::vector<char32_t>& characters) {
    std::string bytes;
    for (char32_t c : characters) matka::append_utf8(bytes, c);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<char32_t> characters = decode(bytes);
    check(characters.size() <= size + 1);
    bool malformed = false;
    for (char32_t c : characters) {
        check(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
        if (c == matka::REPLACEMENT_CHARACTER) malformed = true;
        matka::Key key = matka::typed_key(c);
        if (key.code == matka::KeyCode::character)
            check(matka::cp437_to_unicode[key.byte] == c);
        else
            check(key.code == matka::KeyCode::unsupported);
    }
    std::string again = encode(characters);
    if (!malformed) check(again == bytes);
    check(decode(again) == characters);

    // Code page 437 bytes shown as UTF-8 come back as the same glyphs.
    std::string shown = matka::cp437_to_utf8(bytes);
    std::vector<char32_t> glyphs = decode(shown);
    check(glyphs.size() == size);
    for (std::size_t i = 0; i < size; ++i) check(glyphs[i] == matka::cp437_to_unicode[data[i]]);
    return 0;
}
