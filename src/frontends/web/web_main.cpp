// matka in a web page: the browser's display, keyboard and tone clock, the
// console on them, the game. The page (page.js) starts it at the player's
// first key or tap and offers a fresh program once it has ended.
#include "console/console.h"
#include "frontends/web/web_frontend.h"
#include "game/game.h"

int main() {
    matka::WebDisplay display;
    matka::WebKeyboard keyboard;
    matka::Console console(display, keyboard);
    matka::WebTones tones(console.music);
    keyboard.tones = &tones;
    int exit_code = matka::run_game(console);
    matka::report_program_end(exit_code);
    return exit_code;
}
