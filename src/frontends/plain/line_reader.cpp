#include "frontends/plain/line_reader.h"

#include "console/codec.h"

namespace matka {

std::optional<std::string> LineBuffer::take_line() {
    std::size_t end = bytes_.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string line = bytes_.substr(0, end);
    bytes_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string LineBuffer::take_rest() {
    std::string rest;
    rest.swap(bytes_);
    return rest;
}

std::vector<Key> keys_for_line(std::string_view utf8) {
    std::vector<Key> keys;
    decode_utf8(utf8, [&](char32_t c) { keys.push_back(c == U'\t' ? Key::of(KeyCode::tab) : typed_key(c)); });
    return keys;
}

}  // namespace matka
