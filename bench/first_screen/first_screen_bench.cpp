// Time from start to the first screen, for whole programs in a pseudo-
// terminal of 80x30: each is started, its output read into a terminal
// emulator (libvterm) until the screen shows the menu's last line, the
// prompt row and the cursor after "? ", then it is sent Ctrl+C and reaped.
// The programs take turns, and the median of the runs is reported, beside
// the median CPU time of the whole process (which idles once the screen is
// up, so it is what the start cost, and less at the mercy of a busy machine).
//
//   first_screen_bench [--end-with-sigterm] [RUNS] -- NAME COMMAND... [-- NAME COMMAND...]
//
// --end-with-sigterm: once the screen is up, SIGTERM and a wait for the end
// instead of Ctrl+C and SIGKILL, so that a program run under a tool (such as
// callgrind) ends through the tool, which then writes what it measured.
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>
#include <vterm.h>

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
    std::vector<double> cpu_milliseconds;  // the whole process's CPU time, every thread's
    std::vector<double> page_faults;       // minor ones: the pages of program and libraries touched
};

// The screen is up once the menu's last line shows, the prompt row begins
// with "? " and the cursor stands after it (row 23, column 3).
constexpr const char* TEXT_MARK = "kotiin";
constexpr int PROMPT_ROW = 22;  // from 0
constexpr int PROMPT_COLUMN = 2;

bool end_with_sigterm = false;

std::string row_text(VTermScreen* screen, int row) {
    char text[4 * 80 + 1];
    VTermRect rect{row, row + 1, 0, 80};
    std::size_t length = vterm_screen_get_text(screen, text, sizeof text - 1, rect);
    return std::string(text, length);
}

bool first_screen_shown(VTerm* terminal) {
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal), &cursor);
    if (cursor.row != PROMPT_ROW || cursor.col != PROMPT_COLUMN) return false;
    VTermScreen* screen = vterm_obtain_screen(terminal);
    if (row_text(screen, PROMPT_ROW).rfind("?", 0) != 0) return false;  // the blank after it reads as nothing
    for (int row = 0; row < PROMPT_ROW; ++row)
        if (row_text(screen, row).find(TEXT_MARK) != std::string::npos) return true;
    return false;
}

double run_once(Program& program) {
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
    VTerm* terminal = vterm_new(30, 80);
    vterm_set_utf8(terminal, 1);
    vterm_screen_reset(vterm_obtain_screen(terminal), 1);
    double elapsed = -1;
    while (elapsed < 0) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 5000) <= 0) break;
        char buffer[4096];
        ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0) break;
        vterm_input_write(terminal, buffer, static_cast<std::size_t>(count));
        if (first_screen_shown(terminal))
            elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    rusage usage{};
    if (end_with_sigterm) {
        kill(child, SIGTERM);
        // The terminal's output is read on, so that a program giving it back
        // never blocks on a full pseudo-terminal.
        for (int waited = 0; waited < 3000 && wait4(child, nullptr, WNOHANG, &usage) == 0; ++waited) {
            char buffer[4096];
            pollfd fd{master, POLLIN, 0};
            if (poll(&fd, 1, 10) > 0) (void)!read(master, buffer, sizeof buffer);
        }
        kill(child, SIGKILL);
        wait4(child, nullptr, 0, &usage);
    } else {
        (void)!write(master, "\x03", 1);
        usleep(20000);
        kill(child, SIGKILL);
        wait4(child, nullptr, 0, &usage);
    }
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000; };
    program.cpu_milliseconds.push_back(ms(usage.ru_utime) + ms(usage.ru_stime));
    program.page_faults.push_back(static_cast<double>(usage.ru_minflt));
    close(master);
    vterm_free(terminal);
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
    if (i < argc && std::strcmp(argv[i], "--end-with-sigterm") == 0) {
        end_with_sigterm = true;
        ++i;
    }
    if (i < argc && std::strcmp(argv[i], "--") != 0) runs = std::atoi(argv[i++]);
    std::vector<Program> programs;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            if (i + 2 >= argc) break;
            programs.push_back(Program{argv[i + 1], {}, {}, {}, {}});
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
        std::printf("%-24s median %7.2f ms over %d runs (CPU %.2f ms, %.0f page faults)%s\n", program.name.c_str(),
                    median(program.milliseconds), runs, median(program.cpu_milliseconds),
                    median(program.page_faults), failed ? " (some never showed the screen)" : "");
    }
    return 0;
}
