// matka: options, the front end, the game, the exit code.
#include <cstdio>

#include "frontends/terminal/terminal.h"
#include "frontends/window/window.h"
#include "program/command_line.h"
#include "program/standard_descriptors.h"

int main(int argc, char** argv) {
    using namespace matka;
    CommandLine line = parse_command_line(std::span<const char* const>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::Action::help: return write_answer(stdout, usage_text(), stderr);
        case CommandLine::Action::version: return write_answer(stdout, version_text(), stderr);
        case CommandLine::Action::error: std::fprintf(stderr, "%s\n", line.error.c_str()); return 2;
        case CommandLine::Action::play: break;
    }
    // After the answers above, so that --version with standard output
    // closed is an error rather than a write to /dev/null.
    open_closed_standard_descriptors();
    return line.options.window ? run_in_window(line.options) : run_in_terminal(line.options);
}
