// The real program where its output goes wrong, as a script or a shell
// meets it: standard output that cannot be written, a transcript on a full
// disk or a FIFO whose reader quits or never came, two games appending to
// one transcript, and the signals that end it from outside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace matka {
namespace {

// The program started with pipes on its standard input, output and error,
// the arguments after `--mute`.
struct Game {
    pid_t pid = -1;
    int input = -1, output = -1, errors = -1;
    std::string shown, said;
    int status = 0;

    explicit Game(const std::vector<std::string>& arguments) {
        int in[2], out[2], err[2];
        // Close-on-exec: a game started meanwhile must not hold this one's pipes open.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) std::abort();
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            // Nothing of the test's own (a runner's log) either.
            close_range(3, ~0U, 0);
            // Signals as a shell's foreground job has them, whatever the
            // runner was started with (in the background: SIGINT ignored).
            for (int number = 1; number < NSIG; ++number) std::signal(number, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            std::vector<char*> argv = {const_cast<char*>(MATKA_BINARY), const_cast<char*>("--mute")};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(MATKA_BINARY, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        input = in[1];
        output = out[0];
        errors = err[0];
    }
    ~Game() {
        for (int fd : {input, output, errors})
            if (fd >= 0) close(fd);
        if (pid > 0 && waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }

    void type(const std::string& bytes) const { ASSERT_EQ(write(input, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void end_input() {
        close(input);
        input = -1;
    }
    // Reads standard output until it holds `text` (false after 30 s).
    bool wait_for(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (shown.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd readable = {output, POLLIN, 0};
            if (poll(&readable, 1, 100) <= 0) continue;
            char buffer[4096];
            ssize_t count = read(output, buffer, sizeof buffer);
            if (count <= 0) return false;
            shown.append(buffer, static_cast<std::size_t>(count));
        }
        return true;
    }
    // Reads everything to the end and waits for the program.
    void wait_end() {
        if (input >= 0) end_input();
        char buffer[4096];
        for (ssize_t count; (count = read(output, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, static_cast<std::size_t>(count));
        for (ssize_t count; (count = read(errors, buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(count));
        waitpid(pid, &status, 0);
        pid = -1;
    }
    int exit_code() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    int end_signal() const { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }
};

// A shell command line with the program as $0; its standard error, and its
// exit status as the shell reports it.
struct ShellRun {
    std::string said;
    int code = -1;
};

// A folder of the running test's own, since tests (and other checkouts'
// runs of them) run side by side; removed when the test program ends.
std::string process_folder() { return testing::TempDir() + "matka_output_test_" + std::to_string(getpid()); }

std::string own_folder() {
    std::string folder = process_folder() + "/" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    return folder + "/";
}

class RemoveFolders : public testing::Environment {
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(process_folder(), ignored);
    }
};
const testing::Environment* const remove_folders = testing::AddGlobalTestEnvironment(new RemoveFolders);

ShellRun shell(const std::string& command) {
    std::string errors_file = own_folder() + "errors";
    std::string line = "cd '" + own_folder() + "' && timeout 30 sh -c '" + command + "' '" + MATKA_BINARY +
                       "' 2>'" + errors_file + "'";
    int status = std::system(line.c_str());
    ShellRun run;
    std::ifstream in(errors_file);
    std::stringstream text;
    text << in.rdbuf();
    run.said = text.str();
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool is_one_line(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

const std::string MENU_END = " 10. J\u00e4\u00e4n kotiin\n? ";

TEST(GameOutput, ThatCannotBeWrittenEndsTheProgramWithOneLineAndExitOne) {
    ShellRun run = shell("printf \"11\\n\\n\" | \"$0\" --mute >/dev/full");
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(is_one_line(run.said)) << run.said;
    EXPECT_NE(run.said.find("matka: cannot write to standard output: "), std::string::npos) << run.said;
}

// The game goes on and says so once; the exit code tells the transcript is
// incomplete.
TEST(Transcript, ThatCannotBeWrittenIsOneLineAndTheGameGoesOn) {
    ShellRun alone = shell("printf \"11\\n\\n\" | \"$0\" --mute >plain.txt");
    ASSERT_EQ(alone.code, 0) << alone.said;
    ShellRun run = shell("printf \"11\\n\\n\" | \"$0\" --mute --transcript /dev/full >beside.txt");
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(is_one_line(run.said)) << run.said;
    EXPECT_NE(run.said.find("matka: cannot write the transcript '/dev/full': "), std::string::npos) << run.said;
    EXPECT_EQ(read_file(own_folder() + "beside.txt"), read_file(own_folder() + "plain.txt"));
}

// A file-size limit (as a public server sets) is a write failure like a
// full disk: of the game's output, exit 1; of the transcript, exit 3 with
// the game played on. Never the SIGXFSZ that ended the program at once.
struct FileSizeLimitCase {
    const char* name;
    const char* redirections;
    int code;
    const char* said;
};
void PrintTo(const FileSizeLimitCase& c, std::ostream* out) { *out << c.redirections; }
class UnderAFileSizeLimit : public testing::TestWithParam<FileSizeLimitCase> {};

TEST_P(UnderAFileSizeLimit, AWriteThatReachesItIsAFailureOfThatOutput) {
    ShellRun run = shell(std::string("ulimit -f 1; printf \"11\\n\\n\" | \"$0\" --mute ") + GetParam().redirections);
    EXPECT_EQ(run.code, GetParam().code) << run.said;
    EXPECT_TRUE(is_one_line(run.said)) << run.said;
    EXPECT_NE(run.said.find(GetParam().said), std::string::npos) << run.said;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, UnderAFileSizeLimit,
    testing::Values(FileSizeLimitCase{"GameOutput", ">game.txt", 1, "matka: cannot write to standard output: File too large"},
                    FileSizeLimitCase{"Transcript", "--transcript transcript.txt >/dev/null", 3,
                                      "matka: cannot write the transcript 'transcript.txt': File too large; the "
                                      "game goes on without it"}),
    [](const testing::TestParamInfo<FileSizeLimitCase>& param) { return std::string(param.param.name); });

// `matka >&-`: the game's text has nowhere to go, which is the failure to
// write it that exit code 1 stands for, said before any game starts.
TEST(GameOutput, ThatIsClosedIsOneLineAndExitOne) {
    ShellRun run = shell("printf \"11\\n\\n\" | \"$0\" --mute >&-");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.said, "matka: cannot write to standard output: Bad file descriptor\n");
}

// A transcript appended to a file whose last line has no end starts on a
// line of its own; after a whole line, or in an empty file, nothing is added.
TEST(Transcript, AppendedToAnUnendedLineStartsOnALineOfItsOwn) {
    ShellRun alone = shell("printf \"11\\n\\n\" | \"$0\" --mute --transcript alone.txt >/dev/null");
    ASSERT_EQ(alone.code, 0) << alone.said;
    std::string game = read_file(own_folder() + "alone.txt");
    for (std::string before : {"noeol", "a whole line\n", "two\nlines, the last unended"}) {
        std::ofstream(own_folder() + "kept.txt", std::ios::binary | std::ios::trunc) << before;
        ShellRun run = shell("printf \"11\\n\\n\" | \"$0\" --mute --transcript kept.txt >/dev/null");
        ASSERT_EQ(run.code, 0) << run.said;
        std::string line_end = before.back() == '\n' ? "" : "\n";
        EXPECT_EQ(read_file(own_folder() + "kept.txt"), before + line_end + game) << "after '" << before << "'";
    }
}

std::string fresh_fifo(const char* name) {
    std::string path = own_folder() + name;
    unlink(path.c_str());
    if (mkfifo(path.c_str(), 0600) != 0) std::abort();
    return path;
}

TEST(Transcript, ToAFifoThatNobodyReadsIsRefusedAtOnce) {
    std::string fifo = fresh_fifo("matka_unread_fifo");
    Game game({"--transcript", fifo});
    game.wait_end();
    EXPECT_EQ(game.exit_code(), 2);
    EXPECT_TRUE(is_one_line(game.said)) << game.said;
    EXPECT_NE(game.said.find("cannot open the transcript"), std::string::npos) << game.said;
    EXPECT_EQ(game.shown, "");
    unlink(fifo.c_str());
}

// The reader quits in the middle of the game: no SIGPIPE ends it.
TEST(Transcript, ToAFifoWhoseReaderQuitsIsAFailureOfTheTranscriptOnly) {
    std::string fifo = fresh_fifo("matka_quitting_fifo");
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    Game game({"--transcript", fifo});
    ASSERT_TRUE(game.wait_for(MENU_END)) << game.shown;
    close(reader);
    game.type("11\n\n");
    game.wait_end();
    EXPECT_EQ(game.end_signal(), 0) << sigabbrev_np(game.end_signal());
    EXPECT_EQ(game.exit_code(), 3);
    EXPECT_TRUE(is_one_line(game.said)) << game.said;
    EXPECT_NE(game.said.find("Broken pipe"), std::string::npos) << game.said;
    EXPECT_NE(game.shown.find("Pisteit\u00e4: 24"), std::string::npos) << "played on to the end";
    unlink(fifo.c_str());
}

// A reader that opens the FIFO and then stops reading (a paused pager, a
// `cat` stopped with Ctrl+Z) never holds the game: once its pipe and the
// game's backlog are full the transcript is given up, the game plays on to
// the end, and the exit code says the transcript is incomplete.
TEST(Transcript, ToAFifoWhoseReaderStopsReadingIsGivenUpAndTheGameGoesOn) {
    std::string keys;
    for (int i = 0; i < 5000; ++i) keys += "abc\n";  // "Redo from start" again and again, with no tune
    std::string alone;
    {
        Game game({});
        game.type(keys);
        game.wait_end();
        ASSERT_EQ(game.exit_code(), 0) << game.said;
        alone = game.shown;
    }
    std::string fifo = fresh_fifo("matka_stopped_fifo");
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);  // the smallest pipe: full after a few screens
    Game game({"--transcript", fifo});
    game.type(keys);
    game.wait_end();
    close(reader);
    EXPECT_EQ(game.end_signal(), 0) << sigabbrev_np(game.end_signal());
    EXPECT_EQ(game.exit_code(), 3);
    EXPECT_EQ(game.said, "matka: cannot write the transcript '" + fifo +
                             "': its reader does not read it; the game goes on without it\n");
    EXPECT_EQ(game.shown, alone) << "the game played on to its end";
    unlink(fifo.c_str());
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line in a transcript that several games appended to at once is a
// line that one game printed.
TEST(Transcript, OfGamesAppendingAtOnceNeverMixesInsideALine) {
    std::string keys;
    for (int i = 0; i < 1000; ++i) keys += "abc\n";  // "Redo from start": no tune to wait for
    std::string alone_path = own_folder() + "alone.txt";
    std::string shared_path = own_folder() + "shared.txt";
    unlink(alone_path.c_str());
    unlink(shared_path.c_str());
    {
        Game game({"--transcript", alone_path});
        game.type(keys);
        game.wait_end();
        ASSERT_EQ(game.exit_code(), 0) << game.said;
    }
    std::vector<std::string> alone = lines_of(read_file(alone_path));
    std::set<std::string> printed(alone.begin(), alone.end());
    constexpr int GAMES = 4;
    std::vector<std::unique_ptr<Game>> games;
    for (int i = 0; i < GAMES; ++i) games.push_back(std::make_unique<Game>(std::vector<std::string>{"--transcript", shared_path}));
    std::vector<std::thread> players;
    for (auto& game : games)
        players.emplace_back([&game, &keys] {
            game->type(keys);
            game->wait_end();
        });
    for (std::thread& player : players) player.join();
    for (auto& game : games) ASSERT_EQ(game->exit_code(), 0) << game->said;
    std::vector<std::string> shared = lines_of(read_file(shared_path));
    EXPECT_EQ(shared.size(), GAMES * alone.size());
    int mixed = 0;
    for (const std::string& line : shared)
        if (!printed.contains(line) && ++mixed <= 3) ADD_FAILURE() << "a line no game printed: '" << line << "'";
    EXPECT_EQ(mixed, 0);
    unlink(alone_path.c_str());
    unlink(shared_path.c_str());
}

// SIGTERM and SIGHUP end plain play over a pipe as well; the program then
// ends by that signal, so that a shell sees 143 or 129.
class EndedFromOutside : public testing::TestWithParam<int> {};

TEST_P(EndedFromOutside, PlainPlayOverAPipeEndsByTheSignal) {
    Game game({});
    ASSERT_TRUE(game.wait_for(MENU_END)) << game.shown;
    kill(game.pid, GetParam());
    game.wait_end();
    EXPECT_EQ(game.end_signal(), GetParam()) << "exit code " << game.exit_code();
    EXPECT_EQ(game.said, "");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedFromOutside, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& param) { return std::string(sigabbrev_np(param.param)); });

// The open flags of descriptor `fd` of the process at `folder`, and what it
// is open on ("" when it is closed).
struct OpenDescriptor {
    std::string target;
    unsigned long flags = 0;
};
OpenDescriptor open_descriptor(const std::string& folder, int fd) {
    std::error_code missing;
    std::string target = std::filesystem::read_symlink(folder + "fd/" + std::to_string(fd), missing).string();
    std::string info = read_file(folder + "fdinfo/" + std::to_string(fd));
    std::size_t flags = info.find("flags:");
    if (missing || flags == std::string::npos) return {};
    return {target, std::strtoul(info.c_str() + flags + 6, nullptr, 8)};
}

// A descriptor open without close-on-exec that is still open so a second
// later. The sanitizers' runtime opens pipes of its own for a moment (to
// test whether memory can be read, at a thread's first calls); the game's
// own descriptors stay.
bool stays_open_without_close_on_exec(const std::string& folder, int fd, const OpenDescriptor& seen) {
    for (int look = 0; look < 100; ++look) {
        OpenDescriptor now = open_descriptor(folder, fd);
        if (now.target != seen.target || (now.flags & O_CLOEXEC) != 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// What the game opens for itself (the wake-up pipe of its signal handlers,
// the transcript) is above the standard descriptors and closed on exec, so
// that nothing it starts inherits them.
TEST(PlainPlay, OpensItsOwnDescriptorsAboveTwoAndCloseOnExec) {
    std::string transcript = own_folder() + "transcript.txt";
    Game game({"--transcript", transcript});
    ASSERT_TRUE(game.wait_for(MENU_END)) << game.shown;
    std::string folder = "/proc/" + std::to_string(game.pid) + "/";
    int own = 0;
    for (int fd = 3; fd < 64; ++fd) {
        // The pipes and the transcript: not what a sanitizer's runtime may
        // open for a moment (/proc/self/maps when a thread starts).
        OpenDescriptor seen = open_descriptor(folder, fd);
        if (!(seen.target.starts_with("pipe:") || seen.target == transcript)) continue;
        if ((seen.flags & O_CLOEXEC) != 0) {
            ++own;
            continue;
        }
        EXPECT_FALSE(stays_open_without_close_on_exec(folder, fd, seen))
            << "descriptor " << fd << " (" << seen.target << ") is inherited by what the game starts";
    }
    EXPECT_GE(own, 3) << "the wake-up pipe's two ends and the transcript";
    game.wait_end();
    EXPECT_EQ(game.exit_code(), 0);
    unlink(transcript.c_str());
}

}  // namespace
}  // namespace matka
