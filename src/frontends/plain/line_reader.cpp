/*
 * Passes bytes through the decoder into the held keys; both paths go through hold, so enters_
 * matches the Enters in keys_.
 */
#include "frontends/plain/line_reader.h"

namespace matka {

void LineReader::hold(Key key) {
    keys_.push_back(key);
    if (key.code == KeyCode::enter) ++enters_;
}

std::size_t LineReader::take_in(std::string_view bytes) {
    // Bytes past the room are not decoded; the count returned tells the caller.
    if (bytes.size() > room()) bytes = bytes.substr(0, room());
    for (char c : bytes) decoder_.feed(static_cast<std::uint8_t>(c), [this](Key key) { hold(key); });
    return bytes.size();
}

void LineReader::finish() {
    decoder_.finish([this](Key key) { hold(key); });
}

}  // namespace matka
