// A game started in the background (`matka &` in a shell with job control)
// must not draw over what the user is doing there: it waits, stopped as a
// read from the terminal would stop it, until the shell brings it to the
// foreground (fg). Nothing is written to the terminal before that.
#pragma once

namespace matka {

// Returns true once the process is in the foreground of the terminal on
// `fd`, at once when it is there already or when the terminal has no job
// control. False when it cannot be stopped to wait (SIGTTIN ignored or
// blocked, or a process group that no shell will bring back: an orphan).
bool wait_until_in_foreground(int fd);

}  // namespace matka
