/*
 * Plays one whole game in the terminal and returns the exit code. The locale is set first, because
 * curses encodes what it draws by it. The keyboard keeps a reference to the screen, and a screen
 * being destroyed disarms the crash restore, so the locals are declared in an order that destroys
 * the keyboard first, then the screen, then the signal handlers.
 */
#include "frontends/terminal/terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "console/console.h"
#include "frontends/audio/audio.h"
#include "frontends/terminal/signals.h"
#include "frontends/terminal/terminal_keyboard.h"
#include "frontends/terminal/terminal_screen.h"
#include "game/game.h"

namespace matka {

void choose_utf8_locale() {
    // If the environment names a locale the system lacks, this call changes nothing, and the
    // codeset checked below is that of the startup locale.
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

int run_in_terminal(const Options& options) {
    choose_utf8_locale();
    bool keys_from_terminal = isatty(STDIN_FILENO) != 0;
    std::string error;
    // Installed before curses starts, so curses leaves these signals to us.
    TerminalSignals signals;
    std::unique_ptr<TerminalScreen> screen = TerminalScreen::open(keys_from_terminal, error);
    if (!screen) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<Keyboard> keyboard;
    if (keys_from_terminal)
        keyboard = std::make_unique<TerminalKeyboard>(*screen);
    else
        keyboard = std::make_unique<PipedKeyboard>(*screen);
    Console console(*screen, *keyboard);
    Sound sound(console.music, options.mute);
    int exit_code = run_game(console);
    // Every ending goes through end_program; this covers any that would not.
    screen->restore_text_mode();
    return exit_code;
}

}  // namespace matka
