#include "frontends/headless/headless.h"

#include "console/cp437.h"

namespace matka {

void HeadlessDisplay::clear_text_screen() {}

bool HeadlessDisplay::enter_graphics_mode() {
    in_graphics_mode = can_show_graphics;
    return can_show_graphics;
}

void HeadlessDisplay::present(const ScreenGrid& shown, const CursorMark& mark) {
    screen = shown;
    cursor = mark;
    ++presents;
}

void HeadlessDisplay::restore_text_mode() {
    in_graphics_mode = false;
    restored = true;
}

Key ScriptedKeyboard::next_key() {
    if (on_key_request) on_key_request();
    if (keys.empty()) return Key::of(KeyCode::end_of_input);
    Key key = keys.front();
    keys.pop_front();
    ++keys_taken;
    return key;
}

void ScriptedKeyboard::discard_typed_ahead() { keys.clear(); }

namespace {

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::vector<Key> keys_for(std::string_view utf8) {
    std::vector<Key> keys;
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead == '\n' || lead == '\r') {
            keys.push_back(Key::of(KeyCode::enter));
            ++i;
            continue;
        }
        if (lead < 0x80) {
            keys.push_back(Key::typed(lead));
            ++i;
            continue;
        }
        std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        char32_t c = lead & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += extra + 1;
        if (auto byte = unicode_to_cp437(c)) keys.push_back(Key::typed(*byte));
    }
    return keys;
}

std::string to_utf8(std::string_view cp437) {
    std::string out;
    for (char c : cp437) append_utf8(out, cp437_to_unicode[static_cast<unsigned char>(c)]);
    return out;
}

std::string row_text(const ScreenGrid& screen, int row) {
    std::string bytes;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) bytes += static_cast<char>(screen.at(row, column).byte);
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return to_utf8(bytes);
}

void Headless::type(std::string_view utf8) {
    for (Key key : keys_for(utf8)) keyboard.keys.push_back(key);
}

}  // namespace matka
