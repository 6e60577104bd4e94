// Plays the game in the window with typed keys and saves what the window
// shows once the keys are used up, as a BMP: window_screenshot OUT.bmp [KEYS]
// (KEYS as typed, "\n" for Enter). tools/screenshot.sh turns it into PNG.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "console/console.h"
#include "frontends/headless/headless.h"
#include "frontends/window/sdl_window.h"
#include "game/game.h"
#include "scenes/the_story.h"

namespace {

bool save_bmp(matka::SdlWindow& window, const char* path) {
    int width = 0, height = 0;
    std::vector<matka::Rgb> pixels = window.capture(width, height);
    if (pixels.empty()) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    bool ok = SDL_SaveBMP(surface, path) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: window_screenshot OUT.bmp [KEYS]\n");
        return 2;
    }
    matka::SdlWindow window;
    if (!window.open(matka::WindowSettings{1, false})) {
        std::fprintf(stderr, "window_screenshot: cannot open a window: %s\n", window.error.c_str());
        return 2;
    }
    matka::WindowDisplay display(window);
    matka::ScriptedKeyboard keyboard;
    if (argc == 3)
        for (matka::Key key : matka::keys_for(argv[2])) keyboard.keys.push_back(key);
    bool saved = false;
    keyboard.on_key_request = [&] {
        if (!keyboard.keys.empty() || saved) return;
        saved = true;
        if (!save_bmp(window, argv[1])) std::fprintf(stderr, "window_screenshot: %s\n", SDL_GetError());
    };
    matka::Console console(display, keyboard);
    matka::run_game(console, matka::the_story());
    return saved ? 0 : 1;
}
