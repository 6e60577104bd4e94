/*
 * Puts the terminal front end together in a fixed order: locale, signal handlers, curses screen,
 * then the keyboard that suits standard input.
 */
#include "frontends/terminal/terminal_frontend.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "frontends/terminal/signals.h"
#include "frontends/terminal/terminal_keyboard.h"
#include "frontends/terminal/terminal_screen.h"

namespace matka {

void choose_utf8_locale() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    // A failed setlocale changes nothing, so a program still in its startup "C" locale is caught
    // here too.
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::unique_ptr<FrontEnd> make_terminal_front_end(const Options&, std::string& error) {
    choose_utf8_locale();
    // Decides both halves: for piped input curses is given /dev/null, leaving the script's bytes
    // to PipedKeyboard.
    bool keys_from_terminal = isatty(STDIN_FILENO) != 0;
    auto front_end = std::make_unique<FrontEnd>();
    // Installed before curses starts, so curses leaves these signals to us.
    front_end->resources = std::make_shared<TerminalSignals>();
    std::unique_ptr<TerminalScreen> screen = TerminalScreen::open(keys_from_terminal, error);
    // open has filled `error`; dropping front_end destroys TerminalSignals, which puts the earlier
    // handlers back.
    if (!screen) return nullptr;
    if (keys_from_terminal)
        front_end->keyboard = std::make_unique<TerminalKeyboard>();
    else
        front_end->keyboard = std::make_unique<PipedKeyboard>();
    front_end->display = std::move(screen);
    return front_end;
}

}  // namespace matka
