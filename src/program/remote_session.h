// A game played over SSH runs on the server: the server's sound device is
// nobody's the player can hear, and opening it costs every player the sound
// libraries. So a session that comes over SSH is silent unless --sound asks
// for sound; the tunes keep their time all the same (the silent clock plays
// them).
#pragma once

#include "frontends/options.h"

namespace matka {

// `ssh_connection`: the value of SSH_CONNECTION, which sshd sets in every
// session it starts; nullptr when it is not set.
void silence_remote_session(Options& options, const char* ssh_connection);

}  // namespace matka
