// Cp437String: a text made while the program runs whose bytes are code page
// 437 already, such as a line the player typed (the line editor keeps typed
// characters as their code page 437 bytes). Together with Text, the game's
// own fixed texts, it is all the game's printing takes: a plain string holds
// no promise about its bytes, so UTF-8 cannot reach the screen by mistake,
// and whoever makes a Cp437String says so at the spot.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace matka {

class Cp437String {
public:
    Cp437String() = default;
    explicit Cp437String(std::string cp437_bytes) : bytes_(std::move(cp437_bytes)) {}

    std::string_view bytes() const { return bytes_; }

    friend bool operator==(const Cp437String&, const Cp437String&) = default;

private:
    std::string bytes_;
};

}  // namespace matka
