/*
 * Sets mute for a non-empty connection value unless sound was requested; never clears it.
 */
#include "program/remote_session.h"

namespace matka {

void silence_remote_session(Options& options, const char* ssh_connection) {
    if (ssh_connection != nullptr && *ssh_connection != '\0' && !options.sound) options.mute = true;
}

}  // namespace matka
