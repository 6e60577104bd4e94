// The command line: what matka is asked to do, and the texts it answers
// --help and --version with. Pure, so every option can be checked without
// starting a front end.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "frontends/escaped_argument.h"
#include "frontends/options.h"

namespace matka {

struct CommandLine {
    enum class Action { play, help, version, error };
    Action action = Action::play;
    Options options;    // for play
    std::string error;  // for error: one line, every byte of it printable
};

// The arguments after the program's name.
CommandLine parse_command_line(std::span<const char* const> arguments);

std::string_view usage_text();
std::string_view version_text();  // one line, with its line end

// Writes `text` to `out` and flushes it: 0 when all of it was written,
// otherwise 1 with one line on `errors` (a full disk, a closed descriptor).
int write_answer(std::FILE* out, std::string_view text, std::FILE* errors);

}  // namespace matka
