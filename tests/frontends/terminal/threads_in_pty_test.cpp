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
#include <map>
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

// Every thread's mask, taken once the threads have settled: two looks 30 ms
// apart agree, the main thread is not inside the moment it makes a thread
// (it holds the sound's mask then), and some other thread has a mask of its
// own. (A thread just made blocks every signal, its own faults too, until it
// has set itself up; so does a sanitizer's background thread for good:
// those are not the game's threads.)
using Masks = std::map<std::string, std::uint64_t>;

Masks look(pid_t pid) {
    Masks masks;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
        masks[task.path().filename()] = blocked_signals(task.path());
    return masks;
}

Masks settled_masks(pid_t pid) {
    const std::string main_thread = std::to_string(pid);
    Masks before = look(pid);
    for (int tries = 0; tries < 150; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        Masks now = look(pid);
        bool own_mask = false;
        for (const auto& [task, mask] : now)
            if (task != main_thread && !blocks(mask, SIGSEGV)) own_mask = true;
        if (now == before && own_mask && !blocks(now[main_thread], SIGTSTP)) return now;
        before = now;
    }
    return before;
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
        const std::string main_thread = std::to_string(terminal.pid());
        Masks masks = settled_masks(terminal.pid());
        for (int signal : {SIGTSTP, SIGCONT, SIGWINCH, SIGINT, SIGTERM, SIGHUP})
            EXPECT_FALSE(blocks(masks[main_thread], signal)) << "the game's thread blocks signal " << signal;
        int sound_threads = 0;
        for (const auto& [task, mask] : masks) {
            if (task == main_thread || blocks(mask, SIGSEGV)) continue;
            ++sound_threads;
            for (int signal : {SIGTSTP, SIGCONT, SIGWINCH, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1})
                EXPECT_TRUE(blocks(mask, signal)) << "thread " << task << " takes signal " << signal;
            for (int fault : {SIGBUS, SIGFPE, SIGILL, SIGABRT})
                EXPECT_FALSE(blocks(mask, fault)) << "thread " << task << " blocks its own fault " << fault;
        }
        EXPECT_GT(sound_threads, 0) << "the sound started no thread";
        terminal.type("\x03");
        ASSERT_TRUE(terminal.wait_for_text("Hit any key to return to system")) << terminal.screen_text();
        terminal.press_until_exit("x");
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace matka
