// matka in a web page: the browser's display, keyboard and tone clock, the
// console on them, the game. The page (page.js) starts it at the player's
// first key or tap and offers a fresh program once it has ended.
//
// The page has no threads, so the tone output is started here directly
// rather than through Sound (which tries its outputs on a thread of its
// own): the web clock always starts, the silent one standing in for Web
// Audio where there is none.
#include "console/console.h"
#include "console/music.h"
#include "frontends/web/web_frontend.h"
#include "game/game.h"

int main() {
    matka::WebDisplay display;
    matka::WebKeyboard keyboard;
    matka::Console console(display, keyboard);
    matka::WebTones tones;
    keyboard.tones = &tones;
    matka::attach_clock(console.music);
    tones.start(console.music);
    int exit_code = matka::run_game(console);
    tones.stop();
    matka::detach_clock(console.music);
    matka::report_program_end(exit_code);
    return exit_code;
}
