#include "program/command_line.h"

#include <cerrno>
#include <cstring>

#include "version.h"

namespace matka {

namespace {

constexpr std::string_view VERSION = "matka " MATKA_VERSION "\n";

constexpr std::string_view USAGE =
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
    "In the window: Alt+Enter switches full screen; hold left Alt and type a code\n"
    "on the number pad to type that code page 437 byte.\n"
    "\n"
    "With standard input not a terminal, its bytes are the keys (newline is Enter).\n";

}  // namespace

CommandLine parse_command_line(std::span<const char* const> arguments) {
    CommandLine line;
    for (const char* argument : arguments) {
        std::string_view arg = argument;
        if (arg == "--window") {
            line.options.window = true;
        } else if (arg == "--mute") {
            line.options.mute = true;
        } else if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Action::help;
            return line;
        } else if (arg == "--version") {
            line.action = CommandLine::Action::version;
            return line;
        } else {
            line.action = CommandLine::Action::error;
            line.error = "matka: unknown option '" + escaped_argument(arg) + "' (try --help)";
            return line;
        }
    }
    return line;
}

std::string_view usage_text() { return USAGE; }

std::string_view version_text() { return VERSION; }

std::string escaped_argument(std::string_view argument) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string shown;
    for (char c : argument) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += HEX[byte >> 4];
            shown += HEX[byte & 15];
        }
    }
    return shown;
}

int write_answer(std::FILE* out, std::string_view text, std::FILE* errors) {
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    written = std::fflush(out) == 0 && written;
    if (written) return 0;
    int error = errno;
    std::fprintf(errors, "matka: cannot write to standard output%s%s\n", error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
    return 1;
}

}  // namespace matka
