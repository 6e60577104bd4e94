// Command-line options, shared by main and the front ends.
#pragma once

namespace matka {

struct Options {
    bool window = false;  // play in a 640x480 window instead of the terminal
    bool mute = false;    // no sound
    bool sound = false;   // sound even in a session over SSH, where it is otherwise off
    bool plain = false;   // the game as lines of plain text, a line at a time from standard input
    const char* transcript = nullptr;  // a file that the game's text is appended to
    long long idle_timeout_ms = 0;     // the game ends after this long without a key; 0: never
    const char* best = nullptr;        // a file that keeps the day's best for every game naming it
};

}  // namespace matka
