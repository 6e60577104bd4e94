// Music strings played in the background, and the line editor's beep.
// (Placeholder until the music player lands: the calls are accepted and do
// nothing.)
#pragma once

#include <string_view>

namespace matka {

struct Console;

struct Music {};

void play_music(Console& console, std::string_view music_string);
bool music_playing(Console& console);
// The editor's refusal tone; waits while a tune is playing.
void beep(Console& console);
// end_program: the tune stops at once, waiting notes are dropped.
void stop_music(Console& console);

}  // namespace matka
