// Command-line options, shared by main and the front ends.
#pragma once

namespace matka {

struct Options {
    bool window = false;  // play in a 640x480 window instead of the terminal
    bool mute = false;    // no sound
};

}  // namespace matka
