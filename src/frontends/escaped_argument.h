// A string from outside (a command-line word, a file name, TERM) as a
// message may show it: bytes outside printable ASCII, and the backslash, as
// \xNN escapes, so that no control byte of a mistyped (or hostile) string
// reaches the terminal.
#pragma once

#include <string>
#include <string_view>

namespace matka {

inline std::string escaped_argument(std::string_view argument) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string shown;
    for (char c : argument) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += HEX[byte >> 4];
            shown += HEX[byte & 15];
        }
    }
    return shown;
}

}  // namespace matka
