// Plays the whole program on the headless front end with keys made from the
// fuzzer's bytes (two bytes a key: which key, and the byte it carries). Any
// keys at all must end the program cleanly, with the display given back and
// exit code 0: no crash, no fatal error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontends/headless/headless.h"
#include "game/game.h"
#include "scenes/the_story.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int key_codes = static_cast<int>(matka::KeyCode::end_of_input);
    matka::Headless h;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        h.press(matka::Key::of(static_cast<matka::KeyCode>(data[i] % key_codes), data[i + 1]));
    if (matka::run_game(h.console, matka::the_story()) != 0 || !h.display.restored) std::abort();
    return 0;
}
