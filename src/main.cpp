// matka: options, the front end, the game, the exit code. The whole
// program's wiring is here: a front end from the table, the console and the
// sound built once on it, and the game run once.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/sound.h"
#include "frontends/frontend.h"
#include "frontends/options.h"
#include "frontends/plain/plain_frontend.h"
#include "frontends/terminal/terminal_frontend.h"
#include "frontends/window/window_frontend.h"
#include "game/game.h"
#include "version.h"

namespace {

constexpr const char* VERSION = "matka " MATKA_VERSION;

constexpr const char* USAGE =
    "Usage: matka [--window | --plain] [--mute] [--transcript FILE]\n"
    "A Finnish text adventure about a trip. Pick destinations by number and Enter.\n"
    "\n"
    "  --window    play in a 640x480 window instead of this terminal\n"
    "  --plain     the game as plain lines of text, for screen readers and scripts\n"
    "  --mute      no sound\n"
    "  --transcript FILE  also append the game's text, with each answer, to FILE\n"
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
    "With standard input not a terminal, its bytes are the keys (newline is Enter).\n"
    "\n"
    "Screen readers: matka --plain prints each new line of text once, then the\n"
    "prompt \"? \"; type the answer with the terminal's own editing and press\n"
    "Enter. Ctrl+D ends the game, --mute silences the tunes. Plain play is also\n"
    "chosen when TERM is unset or dumb, or when standard output is no terminal.\n";

// The front ends, in the manner of a driver table: the first that the
// options and the surroundings ask for is taken; the last takes any.
struct FrontEndEntry {
    const char* name;
    bool (*wanted)(const matka::Options& options);
    matka::MakeFrontEnd make;
};
constexpr FrontEndEntry FRONT_ENDS[] = {
    {"plain", matka::plain_play_wanted, matka::make_plain_front_end},
    {"window", [](const matka::Options& o) { return o.window; }, matka::make_window_front_end},
    {"terminal", [](const matka::Options&) { return true; }, matka::make_terminal_front_end},
};

const FrontEndEntry& front_end_for(const matka::Options& options) {
    for (const FrontEndEntry& entry : FRONT_ENDS)
        if (entry.wanted(options)) return entry;
    return FRONT_ENDS[std::size(FRONT_ENDS) - 1];
}

int play(const matka::Options& options) {
    std::string error;
    // Opened before the front end takes the terminal, so its error is seen.
    std::FILE* transcript = options.transcript ? matka::open_transcript(options.transcript, error) : nullptr;
    if (options.transcript && !transcript) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<matka::FrontEnd> front_end = front_end_for(options).make(options, error);
    if (!front_end) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (transcript) matka::add_transcript(*front_end, transcript);
    matka::Console console(*front_end->display, *front_end->keyboard);
    std::vector<matka::ToneOutput*> outputs;
    for (auto& output : front_end->tone_outputs) outputs.push_back(output.get());
    matka::Sound sound(console.music, outputs);
    return matka::run_game(console);
}

}  // namespace

int main(int argc, char** argv) {
    matka::Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--window") == 0) {
            options.window = true;
        } else if (std::strcmp(arg, "--plain") == 0) {
            options.plain = true;
        } else if (std::strcmp(arg, "--transcript") == 0) {
            if (i + 1 == argc) {
                std::fputs("matka: --transcript needs a file name\n", stderr);
                return 2;
            }
            options.transcript = argv[++i];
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
    return play(options);
}
