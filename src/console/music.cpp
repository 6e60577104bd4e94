#include "console/music.h"

namespace matka {

void play_music(Console&, std::string_view) {}
bool music_playing(Console&) { return false; }
void beep(Console&) {}
void stop_music(Console&) {}

}  // namespace matka
