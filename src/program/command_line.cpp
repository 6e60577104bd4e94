/*
 * Turns the argument words into one CommandLine in a single pass from left to right, and writes
 * the help or version answer for the caller. A refusal, --help or --version ends the parse at
 * once; otherwise the pass runs to the last word or to a closing --, and the checks for
 * contradicting options come after it. Nothing is kept between calls. The file names in the
 * options are pointers into the argument strings, not copies, so those strings must outlive the
 * options.
 */
#include "program/command_line.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "version.h"

namespace matka {

namespace {

constexpr std::string_view VERSION = "matka " MATKA_VERSION "\n";

// The limits 0.01 and 527040 are written out by hand here and again in the parser's refusal of a
// bad --idle-timeout, so a change to the two constants below has to be made in all three places.
constexpr std::string_view USAGE =
    "Usage: matka [--window | --plain] [--mute | --sound] [--transcript FILE]\n"
    "             [--idle-timeout MINUTES] [--best FILE]\n"
    "A Finnish text adventure about a trip. Pick destinations by number and Enter.\n"
    "\n"
    "  --window    play in a 640x480 window instead of this terminal\n"
    "  --plain     the game as plain lines of text, for screen readers and scripts\n"
    "  --mute      no sound\n"
    "  --sound     sound even in a session over SSH (off there otherwise)\n"
    "  --transcript FILE  also append the game's text, with each answer, to FILE\n"
    "              (also --transcript=FILE; a name starting with - needs the = form)\n"
    "  --idle-timeout MINUTES  end the game when no key has come for that long:\n"
    "              0.01 (under a second) to 527040 (366 days); in the terminal,\n"
    "              in plain play and in the window\n"
    "  --best FILE keep the day's best in FILE, shared by every game naming it\n"
    "              (a new day starts at midnight, local time)\n"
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
    "With standard input not a terminal, its bytes are the keys (newline is Enter).\n"
    "\n"
    "Screen readers: matka --plain prints each new line of text once, then the\n"
    "prompt \"? \"; type the answer with the terminal's own editing and press\n"
    "Enter. Ctrl+D ends the game, --mute silences the tunes. Plain play is also\n"
    "chosen when TERM is unset or dumb, or when standard output is no terminal.\n"
    "\n"
    "Exit status: 0 the game ended; 1 its text could not be written to standard\n"
    "output (a full disk, a file-size limit, a closed descriptor), or the window's\n"
    "display went away; 2 a wrong command line, or no way to play here; 3 the game\n"
    "ended but its transcript could not be written completely. Ended by SIGTERM or\n"
    "SIGHUP, matka gives the terminal back and then ends by that signal.\n";

// Minutes as a decimal number (fractions allowed) from under a second to a
// leap year: anything shorter ends a game before a key could come.
constexpr double MIN_IDLE_MINUTES = 0.01;
// 366 * 24 * 60 = 527040 minutes, which is 31,622,400,000 ms: too large for 32 bits, hence the
// long long below.
constexpr double MAX_IDLE_MINUTES = 366.0 * 24 * 60;

// The limit in milliseconds, or nothing when the word is not wholly a number in range: "0.5" gives
// 30000, while "30m", "-5" and an empty word give nothing.
std::optional<long long> idle_timeout_ms(std::string_view minutes) {
    double value = 0;
    // from_chars ignores the locale, so the decimal mark is a point everywhere, and it skips no
    // leading blanks. It stops at the first character that does not fit, so `end` must be the
    // word's end. It also reads "nan", which compares false with both limits and would pass them
    // without the isfinite test.
    auto [end, error] = std::from_chars(minutes.data(), minutes.data() + minutes.size(), value);
    if (error != std::errc() || end != minutes.data() + minutes.size() || !std::isfinite(value) ||
        value < MIN_IDLE_MINUTES || value > MAX_IDLE_MINUTES)
        return std::nullopt;
    // Rounded to the nearest millisecond, halves up (the value is positive);
    // done by hand so that the program needs no maths library for it.
    return static_cast<long long>(value * 60'000 + 0.5);
}

}  // namespace

namespace {

// Works on a copy of the line so far: the options read before the error stay in it, and only the
// action tells the caller not to play.
CommandLine refused(CommandLine line, std::string error) {
    line.action = CommandLine::Action::error;
    line.error = std::move(error);
    return line;
}

}  // namespace

// As GNU programs read theirs: `--transcript FILE` or `--transcript=FILE`,
// and `--` ends the options. The next word after --transcript is its file
// only when it is no option: `--transcript --plain` is a missing name, not
// a file called "--plain" (such a file is `--transcript=--plain` or
// `--transcript ./--plain`). Options that contradict each other, or one
// with a value given twice, are refused rather than one of them won; a word
// that is no option is an unexpected argument (matka takes none).
CommandLine parse_command_line(std::span<const char* const> arguments) {
    CommandLine line;
    bool idle_timeout_given = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view arg = arguments[i];
        if (arg == "--") {
            // A -- with nothing after it is accepted; since no plain arguments are taken, the
            // first word after it is refused even if it looks like an option.
            if (i + 1 < arguments.size())
                return refused(line, "matka: unexpected argument '" + escaped_argument(arguments[i + 1]) + "' (try --help)");
            break;
        }
        if (arg == "--window") {
            line.options.window = true;
        } else if (arg == "--plain") {
            line.options.plain = true;
        } else if (arg == "--transcript" || arg.starts_with("--transcript=")) {
            const char* file = nullptr;
            if (arg == "--transcript") {
                // An empty next word does not start with a dash, so it is taken here and then
                // refused below as a missing name. The ++i keeps the loop from reading the file
                // name again as an argument.
                if (i + 1 < arguments.size() && arguments[i + 1][0] != '-') file = arguments[++i];
            } else {
                // Steps 13 characters into the original string rather than cutting `arg`, because
                // the option holds a zero-terminated pointer: --transcript=log leaves it at "log".
                file = arguments[i] + std::string_view("--transcript=").size();
            }
            if (file == nullptr || *file == '\0') return refused(line, "matka: --transcript needs a file name");
            // A null pointer means not given yet, which holds because an empty name never gets
            // this far.
            if (line.options.transcript != nullptr) return refused(line, "matka: --transcript given twice");
            line.options.transcript = file;
        } else if (arg == "--best" || arg.starts_with("--best=")) {
            const char* file = nullptr;
            if (arg == "--best") {
                if (i + 1 < arguments.size() && arguments[i + 1][0] != '-') file = arguments[++i];
            } else {
                file = arguments[i] + std::string_view("--best=").size();
            }
            if (file == nullptr || *file == '\0') return refused(line, "matka: --best needs a file name");
            if (line.options.best != nullptr) return refused(line, "matka: --best given twice");
            line.options.best = file;
        } else if (arg == "--mute") {
            line.options.mute = true;
        } else if (arg == "--sound") {
            line.options.sound = true;
        } else if (arg == "--idle-timeout" || arg.starts_with("--idle-timeout=")) {
            // Unlike a file name, the next word is judged by whether it parses, not by its first
            // character. It is consumed only when it is a valid number; otherwise `ms` stays empty
            // and the refusal follows.
            std::optional<long long> ms;
            if (arg != "--idle-timeout")
                ms = idle_timeout_ms(arg.substr(std::string_view("--idle-timeout=").size()));
            else if (i + 1 < arguments.size() && (ms = idle_timeout_ms(arguments[i + 1])))
                ++i;
            if (!ms)
                return refused(line,
                               "matka: --idle-timeout needs a number of minutes from 0.01 to 527040 (366 days), "
                               "such as 30 or 0.5");
            if (idle_timeout_given) return refused(line, "matka: --idle-timeout given twice");
            idle_timeout_given = true;
            line.options.idle_timeout_ms = *ms;
        } else if (arg == "--help" || arg == "-h") {
            // Words after this one are not looked at, but those before it were: `--help --bogus`
            // shows the help, `--bogus --help` is an error.
            line.action = CommandLine::Action::help;
            return line;
        } else if (arg == "--version") {
            line.action = CommandLine::Action::version;
            return line;
        } else if (!arg.starts_with("-")) {
            // An empty word also ends here, while a lone - counts as an unknown option.
            return refused(line, "matka: unexpected argument '" + escaped_argument(arg) + "' (try --help)");
        } else {
            return refused(line, "matka: unknown option '" + escaped_argument(arg) + "' (try --help)");
        }
    }
    // Checked after the loop so that the order of the two does not matter; repeating the same
    // switch is harmless.
    if (line.options.window && line.options.plain)
        return refused(line, "matka: --window and --plain cannot be used together (try --help)");
    if (line.options.mute && line.options.sound)
        return refused(line, "matka: --mute and --sound cannot be used together (try --help)");
    return line;
}

std::string_view usage_text() { return USAGE; }

std::string_view version_text() { return VERSION; }

int write_answer(std::FILE* out, std::string_view text, std::FILE* errors) {
    // Cleared so that a failure which sets no errno is reported without a stale reason.
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Text that fits the stream's buffer may fail only when flushed, so the flush counts too. It
    // stands before the && so that it runs even after a short write.
    written = std::fflush(out) == 0 && written;
    if (written) return 0;
    // Saved at once, since the fprintf may change errno.
    int error = errno;
    std::fprintf(errors, "matka: cannot write to standard output%s%s\n", error != 0 ? ": " : "",
                 error != 0 ? std::strerror(error) : "");
    return 1;
}

}  // namespace matka
