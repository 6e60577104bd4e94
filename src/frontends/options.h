// Command-line options, shared by main and the front ends.
#pragma once

namespace matka {

struct Options {
    bool window = false;  // play in a 640x480 window instead of the terminal
    bool mute = false;    // no sound
    bool plain = false;   // the game as lines of plain text, a line at a time from standard input
    const char* transcript = nullptr;  // a file that the game's text is appended to
};

}  // namespace matka
