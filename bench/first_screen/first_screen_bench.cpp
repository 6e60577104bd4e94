// Time from start to the first screen, for whole programs in a pseudo-
// terminal of 80x30: each is started, its output read until the screen is
// drawn and the cursor at the prompt, then it is sent Ctrl+C and reaped. The
// programs take turns, and the median of the runs is reported.
//
//   first_screen_bench [RUNS] -- NAME COMMAND... [-- NAME COMMAND...]
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> milliseconds;
};

// The screen is up once the menu's last line has been written and the
// cursor placed at its prompt (row 23, column 3).
constexpr const char* TEXT_MARK = "kotiin";
constexpr const char* CURSOR_AT_PROMPT = "\x1b[23;3H";

double run_once(const Program& program) {
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 80;
    int master = -1;
    auto start = std::chrono::steady_clock::now();
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        std::exit(2);
    }
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        std::vector<char*> args;
        for (const std::string& arg : program.argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    std::string output;
    double elapsed = -1;
    while (elapsed < 0) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 5000) <= 0) break;
        char buffer[4096];
        ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0) break;
        output.append(buffer, static_cast<std::size_t>(count));
        std::size_t text = output.find(TEXT_MARK);
        if (text != std::string::npos && output.find(CURSOR_AT_PROMPT, text) != std::string::npos)
            elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    (void)!write(master, "\x03", 1);
    usleep(20000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(master);
    return elapsed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 21;
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--") != 0) runs = std::atoi(argv[i++]);
    std::vector<Program> programs;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            if (i + 2 >= argc) break;
            programs.push_back(Program{argv[i + 1], {}, {}});
            ++i;
            continue;
        }
        programs.back().argv.push_back(argv[i]);
    }
    if (programs.empty() || runs <= 0) {
        std::fprintf(stderr, "usage: first_screen_bench [RUNS] -- NAME COMMAND... [-- NAME COMMAND...]\n");
        return 2;
    }
    for (int run = 0; run < runs; ++run)
        for (Program& program : programs) program.milliseconds.push_back(run_once(program));
    for (const Program& program : programs) {
        int failed = static_cast<int>(std::count(program.milliseconds.begin(), program.milliseconds.end(), -1.0));
        std::printf("%-24s median %7.2f ms over %d runs%s\n", program.name.c_str(), median(program.milliseconds), runs,
                    failed ? " (some never showed the screen)" : "");
    }
    return 0;
}
