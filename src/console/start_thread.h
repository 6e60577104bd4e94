// Starting a thread can fail: under a tight address-space limit there is no
// room for its stack, and a process may be out of threads. std::thread then
// throws. For the sound that only means an output that cannot start (the
// next one is tried, and with none the tunes fall back to the virtual
// clock), never the end of the game.
#pragma once

#include <system_error>
#include <thread>
#include <utility>

namespace matka {

// Runs `function(arguments...)` on `thread`; false when no thread could be
// had (`thread` is then left as it was).
template <class Function, class... Arguments>
bool start_thread(std::thread& thread, Function&& function, Arguments&&... arguments) {
    try {
        thread = std::thread(std::forward<Function>(function), std::forward<Arguments>(arguments)...);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace matka
