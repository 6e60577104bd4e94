// matka: options, the front end, the game, the exit code.
#include <cstdio>
#include <cstring>

#include "frontends/options.h"
#include "version.h"
#include "frontends/terminal/terminal.h"
#include "frontends/window/window.h"

namespace {

constexpr const char* VERSION = "matka " MATKA_VERSION;

constexpr const char* USAGE =
    "Usage: matka [--window] [--mute]\n"
    "A Finnish text adventure about a trip. Pick destinations by number and Enter.\n"
    "\n"
    "  --window    play in a 640x480 window instead of this terminal\n"
    "  --mute      no sound\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Keys while typing an answer:\n"
    "  Enter          take the line            Esc            empty the line\n"
    "  Backspace      delete before cursor     Delete         delete under cursor\n"
    "  Left, Right    move (Right at the end adds a blank)\n"
    "  Home, End      start, end of line       Ctrl+Left/Right  word before, next word\n"
    "  Ctrl+End       delete to end of line    Insert         insert / overwrite\n"
    "  Tab            blanks to next multiple of 8\n"
    "  Ctrl+T         function-key line on the last row\n"
    "  Ctrl+C, Ctrl+Break  quit\n"
    "\n"
    "\n"
    "In the window: Alt+Enter switches full screen; hold left Alt and type a code\n"
    "on the number pad to type that code page 437 byte.\n"
    "\n"
    "With standard input not a terminal, its bytes are the keys (newline is Enter).\n";

}  // namespace

int main(int argc, char** argv) {
    matka::Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--window") == 0) {
            options.window = true;
        } else if (std::strcmp(arg, "--mute") == 0) {
            options.mute = true;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (std::strcmp(arg, "--version") == 0) {
            std::puts(VERSION);
            return 0;
        } else {
            std::fprintf(stderr, "matka: unknown option '%s' (try --help)\n", arg);
            return 2;
        }
    }
    return options.window ? matka::run_in_window(options) : matka::run_in_terminal(options);
}
