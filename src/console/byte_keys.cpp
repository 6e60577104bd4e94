/*
 * Runs a whole byte string through one fresh decoder.
 */
#include "console/byte_keys.h"

namespace matka {

std::vector<Key> keys_for_bytes(std::string_view bytes) {
    std::vector<Key> keys;
    keys.reserve(bytes.size() + 1);
    ByteKeyDecoder decoder;
    for (char c : bytes) decoder.feed(static_cast<std::uint8_t>(c), keys);
    // Without this, a lone 0xC3 at the end would give no refused key.
    decoder.finish(keys);
    return keys;
}

}  // namespace matka
