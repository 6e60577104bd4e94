#include "frontends/audio/audio.h"

namespace matka {

// Placeholder until the audio output lands.
struct Sound::Output {};

Sound::Sound(Music&, bool) {}
Sound::~Sound() = default;

}  // namespace matka
