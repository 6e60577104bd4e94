#include "frontends/window/window.h"

#include <cstdio>

#include "console/console.h"
#include "frontends/audio/audio.h"
#include "frontends/window/sdl_window.h"
#include "game/game.h"

namespace matka {

int run_in_window(const Options& options) {
    // The window opens before the game starts, so that without a display the
    // program says so and stops instead of playing blind.
    SdlWindow window;
    if (!window.open()) {
        std::fprintf(stderr, "matka: cannot open a window: %s\n", window.error.c_str());
        return 2;
    }
    WindowDisplay display(window);
    WindowKeyboard keyboard(window);
    Console console(display, keyboard);
    Sound sound(console.music, options.mute);
    return run_game(console);
}

}  // namespace matka
