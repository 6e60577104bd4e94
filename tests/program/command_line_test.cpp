// The command line, parsed and answered: the options, the escaped echo of a
// wrong one, and the answers' write errors, through the real binary too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "program/command_line.h"
#include "program/tone_outputs.h"

namespace matka {
namespace {

// A case's arguments as a shell would show them, so that a failing case and
// ctest's list name the command line rather than the bytes of a struct.
std::string shown(const std::vector<const char*>& arguments) {
    // Each argument is put in single quotes, so one with a blank in it still reads as one: --mute
    // and -x become matka '--mute' '-x'.
    std::string line = "matka";
    for (const char* argument : arguments) line += std::string(" '") + argument + "'";
    return line;
}

// The arguments and what the parser must make of them. The two switches are compared for every
// action, the errors included.
struct Parse {
    std::vector<const char*> arguments;
    CommandLine::Action action;
    bool window;
    bool mute;
};
// GoogleTest finds this function by the type of its argument, so it has to stay in the same
// namespace as the struct.
void PrintTo(const Parse& c, std::ostream* out) { *out << shown(c.arguments); }

class Parses : public testing::TestWithParam<Parse> {};

TEST_P(Parses, IntoWhatTheUserAskedFor) {
    CommandLine line = parse_command_line(GetParam().arguments);
    EXPECT_EQ(line.action, GetParam().action);
    EXPECT_EQ(line.options.window, GetParam().window);
    EXPECT_EQ(line.options.mute, GetParam().mute);
}

using Action = CommandLine::Action;
// Arguments are taken from left to right. -h settles the matter before --bogus is looked at, and
// --mute is already set when -x turns the line into an error.
INSTANTIATE_TEST_SUITE_P(CommandLines, Parses,
                         testing::Values(Parse{{}, Action::play, false, false},
                                         Parse{{"--window", "--mute"}, Action::play, true, true},
                                         Parse{{"--mute"}, Action::play, false, true},
                                         Parse{{"--help"}, Action::help, false, false},
                                         Parse{{"-h", "--bogus"}, Action::help, false, false},
                                         Parse{{"--version"}, Action::version, false, false},
                                         Parse{{"--mute", "-x"}, Action::error, false, true},
                                         Parse{{"window"}, Action::error, false, false}));

// What a line gives the transcript, or the one line it is refused with:
// contradictions, repeats, words that are no option.
struct OptionLine {
    std::vector<const char*> arguments;
    const char* transcript;  // nullptr: none
    const char* error;       // nullptr: accepted
};
void PrintTo(const OptionLine& c, std::ostream* out) { *out << shown(c.arguments); }

class OptionLines : public testing::TestWithParam<OptionLine> {};

TEST_P(OptionLines, GiveTheTranscriptOrOneLineOfRefusal) {
    CommandLine line = parse_command_line(GetParam().arguments);
    // A refused line is judged by its message alone. What its options hold by then is left open.
    if (GetParam().error != nullptr) {
        EXPECT_EQ(line.action, Action::error);
        EXPECT_EQ(line.error, GetParam().error);
        return;
    }
    EXPECT_EQ(line.action, Action::play) << line.error;
    // EXPECT_STREQ compares the text and not the pointers, and it takes two null pointers as
    // equal, which covers the cases without a transcript.
    EXPECT_STREQ(line.options.transcript, GetParam().transcript);
}

// A separate word that begins with a dash is not taken as the file name, but after an equals sign
// it is, so --transcript=--plain names a file. A bare -- ends the options, and --plain after it is
// just an unexpected word. The exclusive pairs are refused in either order and with other options
// between them.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, OptionLines,
    testing::Values(OptionLine{{"--transcript", "a"}, "a", nullptr},
                    OptionLine{{"--transcript=a b"}, "a b", nullptr},
                    OptionLine{{"--transcript=--plain"}, "--plain", nullptr},
                    OptionLine{{"--mute", "--", }, nullptr, nullptr},
                    OptionLine{{"--transcript", "a", "--"}, "a", nullptr},
                    OptionLine{{"--transcript", "--plain"}, nullptr, "matka: --transcript needs a file name"},
                    OptionLine{{"--transcript", "-"}, nullptr, "matka: --transcript needs a file name"},
                    OptionLine{{"--transcript"}, nullptr, "matka: --transcript needs a file name"},
                    OptionLine{{"--transcript="}, nullptr, "matka: --transcript needs a file name"},
                    OptionLine{{"--transcript", "a", "--transcript=b"}, nullptr, "matka: --transcript given twice"},
                    OptionLine{{"--", "--plain"}, nullptr, "matka: unexpected argument '--plain' (try --help)"},
                    OptionLine{{"--plain", "extra"}, nullptr, "matka: unexpected argument 'extra' (try --help)"},
                    OptionLine{{"--mute", "--sound"},
                                   nullptr,
                                   "matka: --mute and --sound cannot be used together (try --help)"},
                    OptionLine{{"--sound", "--plain", "--mute"},
                                   nullptr,
                                   "matka: --mute and --sound cannot be used together (try --help)"},
                    OptionLine{{"--idle-timeout", "5", "--idle-timeout=6"}, nullptr, "matka: --idle-timeout given twice"},
                    OptionLine{{"--plain", "--window"},
                                   nullptr,
                                   "matka: --window and --plain cannot be used together (try --help)"},
                    OptionLine{{"--window", "--mute", "--plain"},
                                   nullptr,
                                   "matka: --window and --plain cannot be used together (try --help)"}));

// --idle-timeout takes minutes, fractions too; anything else is refused.
struct IdleTimeout {
    std::vector<const char*> arguments;
    // The largest accepted value is 31,622,400,000 milliseconds, which does not fit in 32 bits.
    long long milliseconds;  // -1: refused
};
void PrintTo(const IdleTimeout& c, std::ostream* out) { *out << shown(c.arguments); }

class IdleTimeouts : public testing::TestWithParam<IdleTimeout> {};

// An accepted number is compared to the exact millisecond, and every refusal must carry the same
// sentence, whether the value is missing, malformed or out of range.
TEST_P(IdleTimeouts, AreMinutesFromAHundredthToAYear) {
    CommandLine line = parse_command_line(GetParam().arguments);
    if (GetParam().milliseconds < 0) {
        EXPECT_EQ(line.action, Action::error);
        EXPECT_EQ(line.error,
                  "matka: --idle-timeout needs a number of minutes from 0.01 to 527040 (366 days), such as 30 or 0.5");
    } else {
        EXPECT_EQ(line.action, Action::play);
        EXPECT_EQ(line.options.idle_timeout_ms, GetParam().milliseconds);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, IdleTimeouts,
                         testing::Values(IdleTimeout{{}, 0}, IdleTimeout{{"--idle-timeout", "30"}, 1'800'000},
                                         IdleTimeout{{"--idle-timeout", "0.5", "--mute"}, 30'000},
                                         IdleTimeout{{"--idle-timeout=0.5"}, 30'000},
                                         IdleTimeout{{"--idle-timeout="}, -1},
                                         IdleTimeout{{"--idle-timeout"}, -1}, IdleTimeout{{"--idle-timeout", "0"}, -1},
                                         IdleTimeout{{"--idle-timeout", "-5"}, -1},
                                         IdleTimeout{{"--idle-timeout", "5m"}, -1},
                                         IdleTimeout{{"--idle-timeout", "nan"}, -1},
                                         IdleTimeout{{"--idle-timeout", "1e300"}, -1},
                                         IdleTimeout{{"--idle-timeout", "1e6"}, -1},
                                         IdleTimeout{{"--idle-timeout", "527040"}, 31'622'400'000},
                                         IdleTimeout{{"--idle-timeout", "527040.01"}, -1},
                                         IdleTimeout{{"--idle-timeout", "0.01"}, 600},
                                         IdleTimeout{{"--idle-timeout", "0.01001"}, 601},
                                         IdleTimeout{{"--idle-timeout", "0.009"}, -1},
                                         IdleTimeout{{"--idle-timeout", "1e-300"}, -1},
                                         IdleTimeout{{"--idle-timeout", "--mute"}, -1}));

// Over SSH the server's sound device is no use to the player: off unless
// --sound asks for it.
TEST(SessionOverSsh, IsSilentUnlessSoundIsAskedFor) {
    struct Case {
        std::vector<const char*> arguments;
        // Stands for the value of the environment variable, with nullptr for an unset one. An
        // empty string counts as no connection too.
        const char* ssh_connection;
        bool muted;
    };
    // Over a connection the sound is off by default, --sound turns it back on, and --mute agrees
    // with the default.
    for (const Case& each : {Case{{}, nullptr, false}, Case{{}, "10.0.0.2 50000 10.0.0.1 22", true},
                             Case{{"--sound"}, "10.0.0.2 50000 10.0.0.1 22", false}, Case{{}, "", false},
                             Case{{"--mute"}, "10.0.0.2 50000 10.0.0.1 22", true}}) {
        CommandLine line = parse_command_line(each.arguments);
        // Streaming a null character pointer is undefined, so an unset value is replaced by a word
        // in the failure message.
        EXPECT_EQ(sound_silenced(line.options, each.ssh_connection), each.muted) << (each.ssh_connection ? each.ssh_connection : "(unset)");
    }
}

TEST(UnknownOption, IsShownWithItsControlBytesEscaped) {
    // Holds an escape sequence, a bell, a backslash and a byte above ASCII, one of each kind that
    // the echo has to rewrite.
    const char* hostile = "--\x1b[31mred\a\\\xff";
    CommandLine line = parse_command_line(std::vector<const char*>{hostile});
    ASSERT_EQ(line.action, Action::error);
    // The backslash is escaped as well, as \x5c, so a backslash the user typed can't be mistaken
    // for the start of an escape.
    EXPECT_EQ(line.error, "matka: unknown option '--\\x1b[31mred\\x07\\x5c\\xff' (try --help)");
}

TEST(Help, HasNoDoubledBlankLine) {
    // Three line ends in a row would make two blank lines, so single blank lines between
    // paragraphs are still allowed.
    EXPECT_EQ(usage_text().find("\n\n\n"), std::string_view::npos);
    EXPECT_TRUE(usage_text().ends_with(".\n"));
}

// The real binary with `stdout` as its standard output: "closed", "full"
// (/dev/full) or "pipe" (captured).
struct ProgramRun {
    // Stays empty when the pipes could not be made or a signal ended the program, so a comparison
    // with any exit code then fails.
    std::optional<int> exit_code;
    std::string output;
    std::string errors;
};

// Starts the program in a child process with standard error always captured, reads both pipes to
// their ends and then collects the exit status.
ProgramRun run_matka(std::vector<std::string> arguments, const std::string& stdout_kind) {
    int output[2];
    int errors[2];
    if (pipe(output) != 0 || pipe(errors) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        if (stdout_kind == "closed") {
            // Descriptor 1 is left closed and nothing is put in its place, which is how a shell's
            // >&- starts a program.
            close(STDOUT_FILENO);
        } else if (stdout_kind == "full") {
            int full = open("/dev/full", O_WRONLY);
            dup2(full, STDOUT_FILENO);
        } else {
            dup2(output[1], STDOUT_FILENO);
        }
        dup2(errors[1], STDERR_FILENO);
        // The copies on descriptors 1 and 2 are the ones the program uses. The pipes' original
        // ends are closed so that it does not inherit them.
        close(output[0]);
        close(output[1]);
        close(errors[0]);
        close(errors[1]);
        std::vector<char*> argv{const_cast<char*>(MATKA_BINARY)};
        for (std::string& argument : arguments) argv.push_back(argument.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(MATKA_BINARY, argv.data());
        // Reached only when execv fails. 127 is also what a shell reports for a command it could
        // not find.
        _exit(127);
    }
    // The parent has to give up its own write ends, or the reads below would never see the end of
    // the pipes and would wait forever.
    close(output[1]);
    close(errors[1]);
    ProgramRun run;
    char buffer[4096];
    for (ssize_t count; (count = read(output[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(count));
    for (ssize_t count; (count = read(errors[0], buffer, sizeof buffer)) > 0;)
        run.errors.append(buffer, static_cast<std::size_t>(count));
    close(output[0]);
    close(errors[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // waitpid also reports an end by signal, and only a normal exit carries a code to keep.
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    return run;
}

// The first line end must also be the last character. The check for empty text is needed because
// size() - 1 would wrap round to npos there, the very value find returns, and nothing at all would
// pass as one line.
bool is_one_line(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST(Answers, AreWrittenWhole) {
    ProgramRun help = run_matka({"--help"}, "pipe");
    EXPECT_EQ(help.exit_code, 0);
    // The program's output is compared with the text the linked function returns, so a lost or
    // added byte shows.
    EXPECT_EQ(help.output, usage_text());
    EXPECT_EQ(help.errors, "");
    ProgramRun version = run_matka({"--version"}, "pipe");
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.output, version_text());
}

// `matka --help >/dev/full`, `matka --version >&-`: an answer that could not
// be written is an error, said on standard error.
TEST(Answers, ThatCannotBeWrittenAreAnError) {
    for (const char* option : {"--help", "--version"}) {
        for (const char* kind : {"full", "closed"}) {
            // Nothing can arrive through the output pipe in these runs, so the exit code and the
            // one line on standard error carry the whole result.
            ProgramRun run = run_matka({option}, kind);
            EXPECT_EQ(run.exit_code, 1) << option << " " << kind;
            EXPECT_TRUE(is_one_line(run.errors)) << option << " " << kind << ": " << run.errors;
            EXPECT_NE(run.errors.find("cannot write to standard output"), std::string::npos) << run.errors;
        }
    }
}

TEST(Answers, AnUnknownOptionSendsNoControlByteToTheTerminal) {
    ProgramRun run = run_matka({"--\x1b[31mred\a"}, "pipe");
    // A wrong command line ends with 2, apart from the 1 of an answer that could not be written.
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.errors, "matka: unknown option '--\\x1b[31mred\\x07' (try --help)\n");
    // The complaint goes to standard error alone, so a script that captures the output gets
    // nothing from a refused line.
    EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace matka
