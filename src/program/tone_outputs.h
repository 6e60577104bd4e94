// The tone outputs of a run, chosen once, in one place, for every front end
// with a command line: the first entry of a table (in the manner of
// main.cpp's front ends) that the run asks for. Silence is --mute, or a
// session over SSH without --sound: the game runs on the server there, whose
// sound device is nobody's the player can hear, and opening it would cost
// every player the sound libraries. Silent, the tunes keep their time all
// the same on the steady clock.
#pragma once

#include <memory>
#include <vector>

#include "console/platform.h"
#include "frontends/options.h"

namespace matka {

// `ssh_connection`: SSH_CONNECTION, which sshd sets in every session it
// starts; nullptr when it is not set.
bool sound_silenced(const Options& options, const char* ssh_connection);

// The outputs, tried in order once the first screen is up; the sound
// device is looked for on a thread of its own, the only one that starts
// the sound.
std::vector<std::unique_ptr<ToneOutput>> tone_outputs_for(bool silenced);

}  // namespace matka
