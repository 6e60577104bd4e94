// The real program's threads: the sound's threads leave the asynchronous
// signals to the game's own thread, so a suspend, a resume, a resize or a
// stop is never handled beside the game's drawing by a second writer.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/pty_terminal.h"

namespace matka {
namespace {

// The blocked-signal mask of one of the process's threads, from /proc.
std::uint64_t blocked_signals(const std::filesystem::path& task) {
    std::ifstream status(task / "status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigBlk:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    return 0;
}

bool blocks(std::uint64_t mask, int signal) { return (mask >> (signal - 1)) & 1u; }

// The threads other than the main one, once the sound has started them and
// each has set itself up (a thread just made blocks every signal, its own
// faults too, until it runs: its mask is only its own after that).
std::vector<std::filesystem::path> other_threads(pid_t pid) {
    std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::vector<std::filesystem::path> others;
    for (int tries = 0; tries < 300; ++tries) {
        others.clear();
        bool starting = false;
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            if (task.path().filename() == std::to_string(pid)) continue;
            others.push_back(task.path());
            if (blocks(blocked_signals(task.path()), SIGSEGV)) starting = true;
        }
        if (!others.empty() && !starting) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return others;
}

TEST(GameThreads, OnlyTheGamesOwnThreadTakesTheAsynchronousSignals) {
    // Sound on, with SDL's disk driver: the device search and the device's
    // keeper, and SDL's own audio thread behind them; --mute gives the
    // silent clock's thread instead. Both kinds are looked at.
    for (const char* sound : {"--sound", "--mute"}) {
        SCOPED_TRACE(sound);
        char folder[] = "/tmp/matka-threads-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (std::string(folder) + "/played.raw").c_str(), 1);
        unsetenv("SSH_CONNECTION");
        PtyTerminal terminal({MATKA_BINARY, sound});
        ASSERT_TRUE(terminal.wait_for_row(23, "?")) << terminal.screen_text();
        std::vector<std::filesystem::path> others = other_threads(terminal.pid());
        ASSERT_FALSE(others.empty()) << "the sound started no thread";
        std::uint64_t main_mask = blocked_signals("/proc/" + std::to_string(terminal.pid()) + "/task/" +
                                                  std::to_string(terminal.pid()));
        for (int signal : {SIGTSTP, SIGCONT, SIGWINCH, SIGINT, SIGTERM, SIGHUP}) EXPECT_FALSE(blocks(main_mask, signal));
        for (const auto& task : others) {
            std::uint64_t mask = blocked_signals(task);
            for (int signal : {SIGTSTP, SIGCONT, SIGWINCH, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1})
                EXPECT_TRUE(blocks(mask, signal)) << task << " takes signal " << signal;
            for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
                EXPECT_FALSE(blocks(mask, fault)) << task << " blocks its own fault " << fault;
        }
        terminal.type("\x03");
        ASSERT_TRUE(terminal.wait_for_text("Hit any key to return to system")) << terminal.screen_text();
        terminal.press_until_exit("x");
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace matka
