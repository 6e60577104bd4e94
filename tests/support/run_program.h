// The real program run with its standard input from a pipe and its standard
// output and error into pipes, as a script or a bot would run it.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace matka {

struct Finished {
    std::string out;
    std::string err;
    int exit_code = -1;  // -1: it did not exit normally
};

// Runs `args` (the program first) with `input` on standard input; each of
// `environment` is "NAME=value", or "NAME" to unset it.
inline Finished run_program(const std::vector<std::string>& args, const std::string& input,
                            const std::vector<std::string>& environment = {}) {
    std::signal(SIGPIPE, SIG_IGN);  // a program that ends before reading all its input
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // Nothing else of this test's: a descriptor another thread has open
        // (a second program's pipe) would keep that program's input open.
        close_range(3, ~0U, 0);
        for (const std::string& setting : environment) {
            std::size_t equals = setting.find('=');
            if (equals == std::string::npos)
                unsetenv(setting.c_str());
            else
                setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    std::thread writer([fd = in[1], input] {
        std::size_t done = 0;
        while (done < input.size()) {
            ssize_t n = write(fd, input.data() + done, input.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        close(fd);
    });
    Finished finished;
    auto drain = [](int fd, std::string& into) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<std::size_t>(n));
        close(fd);
    };
    std::thread errors([&] { drain(err[0], finished.err); });
    drain(out[0], finished.out);
    errors.join();
    writer.join();
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) finished.exit_code = WEXITSTATUS(status);
    return finished;
}

}  // namespace matka
