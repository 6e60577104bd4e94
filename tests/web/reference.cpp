// What the browser tests compare the page with, from the native code: the
// first screen as the window's picture function paints it (640x480 palette
// indices, written to the file named by the first argument) and the welcome
// tune's entries as the player takes them, printed as JSON lines.
#include <cstdio>

#include "console/music.h"
#include "frontends/headless/headless.h"
#include "frontends/window/picture.h"
#include "game/game.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_reference FIRST_SCREEN_FILE\n");
        return 2;
    }
    matka::Headless headless;
    headless.console.music.keep_history = true;
    bool captured = false;
    matka::Picture first;
    headless.keyboard.on_key_request = [&] {
        if (captured) return;
        captured = true;
        first = matka::render_screen(headless.display.screen, headless.display.cursor);
        // The welcome tune, played out on the virtual clock.
        (void)matka::advance_music(headless.console.music, 100000);
    };
    (void)matka::run_game(headless.console);

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(first.pixels.data(), 1, first.pixels.size(), out) != first.pixels.size()) return 1;
    std::fclose(out);
    std::printf("{\"welcome\": [");
    const char* separator = "";
    for (const matka::MusicEntry& entry : headless.console.music.history) {
        std::printf("%s{\"frequency\": %d, \"ticks\": %d}", separator, entry.frequency, entry.ticks);
        separator = ", ";
    }
    std::printf("]}\n");
    return 0;
}
