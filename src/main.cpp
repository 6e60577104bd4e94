// matka: options, the front end, the game, the exit code. The whole
// program's wiring is here: a front end from the table, and the runner that
// builds the console and the sound on it once and runs the game once.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "frontends/frontend.h"
#include "frontends/options.h"
#include "frontends/plain/plain_frontend.h"
#include "frontends/plain/text_output.h"
#include "frontends/plain/transcript.h"
#include "frontends/sdl/sdl_frontends.h"
#include "frontends/signals/stop_signals.h"
#include "frontends/terminal/terminal_frontend.h"
#include "program/best_file.h"
#include "program/command_line.h"
#include "program/runner.h"
#include "program/tone_outputs.h"
#include "program/standard_descriptors.h"

namespace {

// The front ends, in the manner of a driver table: the first that the
// options and the surroundings ask for is taken; the last takes any.
struct FrontEndEntry {
    const char* name;
    bool (*wanted)(const matka::Options& options);
    matka::MakeFrontEnd make;
};
constexpr FrontEndEntry FRONT_ENDS[] = {
    {"plain", matka::plain_play_wanted, matka::make_plain_front_end},
    {"window", [](const matka::Options& o) { return o.window; }, matka::make_window_front_end_from_module},
    {"terminal", [](const matka::Options&) { return true; }, matka::make_terminal_front_end},
};

const FrontEndEntry& front_end_for(const matka::Options& options) {
    for (const FrontEndEntry& entry : FRONT_ENDS)
        if (entry.wanted(options)) return entry;
    return FRONT_ENDS[std::size(FRONT_ENDS) - 1];
}

int play(const matka::Options& options, bool output_closed) {
    std::string error;
    // Opened before the front end takes the terminal, so its error is seen.
    int transcript = options.transcript ? matka::open_transcript(options.transcript, error) : -1;
    if (options.transcript && transcript < 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::optional<matka::BestFile> best;
    if (options.best) {
        std::string problem = matka::best_file_problem(options.best);
        if (!problem.empty()) {
            std::fprintf(stderr, "matka: %s\n", matka::escaped_argument(problem).c_str());
            if (transcript >= 0) close(transcript);
            return 2;
        }
        best.emplace(options.best);
    }
    const FrontEndEntry& entry = front_end_for(options);
    // Every front end but the window writes the game to standard output.
    if (output_closed && std::strcmp(entry.name, "window") != 0) {
        std::fprintf(stderr, "matka: cannot write to standard output: %s\n", std::strerror(EBADF));
        if (transcript >= 0) close(transcript);
        return 1;
    }
    std::unique_ptr<matka::FrontEnd> front_end = entry.make(options, error);
    if (!front_end) {
        std::fprintf(stderr, "%s\n", error.c_str());
        if (transcript >= 0) close(transcript);
        return 2;
    }
    if (transcript >= 0) {
        bool screen_on_standard_error = std::strcmp(entry.name, "terminal") == 0 && isatty(STDERR_FILENO) != 0;
        matka::add_transcript(*front_end, transcript, options.transcript, screen_on_standard_error);
    }
    front_end->tone_outputs = matka::tone_outputs_for(matka::sound_silenced(options, std::getenv("SSH_CONNECTION")));
    int game_code = matka::run_on(*front_end, options, best ? &*best : nullptr);
    // The terminal given back and the transcript finished first.
    front_end.reset();
    matka::say_held_failures();
    matka::end_by_stop_signal();
    return matka::exit_code_for(game_code, matka::standard_output_failed(), matka::transcript_incomplete());
}

}  // namespace

int main(int argc, char** argv) {
    using matka::CommandLine;
    // A file-size limit (ulimit -f, as a public server sets one) makes a
    // write that reaches it EFBIG, a write failure like any other (of the
    // game's output, of a transcript, of a sound library's memory file),
    // instead of a SIGXFSZ that ends the program mid-game.
    signal(SIGXFSZ, SIG_IGN);
    CommandLine line = matka::parse_command_line(std::span<const char* const>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::Action::help: return matka::write_answer(stdout, matka::usage_text(), stderr);
        case CommandLine::Action::version: return matka::write_answer(stdout, matka::version_text(), stderr);
        case CommandLine::Action::error: std::fprintf(stderr, "%s\n", line.error.c_str()); return 2;
        case CommandLine::Action::play: break;
    }
    // After the answers above, so that --version with standard output
    // closed is an error rather than a write to /dev/null.
    matka::ClosedDescriptors closed = matka::open_closed_standard_descriptors();
    return play(line.options, closed.output);
}
