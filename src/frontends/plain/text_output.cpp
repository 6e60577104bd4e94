#include "frontends/plain/text_output.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "frontends/signals/stop_signals.h"
#include "frontends/write_all.h"

namespace matka {

namespace {

std::atomic<bool> output_failed{false};
std::atomic<bool> transcript_failed{false};
// The failures to be said once the terminal is no longer the game's screen.
std::string held_messages;

// A failure's one line. Standard error has nowhere to report its own
// failure, so that one is dropped.
void say_on_standard_error(const std::string& line) { (void)write_all(STDERR_FILENO, line + "\n"); }

// write_all with SIGPIPE held back: a FIFO whose reader has gone is EPIPE,
// a failure of this output, not the end of the program. A SIGPIPE that the
// write raised is taken off again; one that was already waiting stays.
int write_all_without_sigpipe(int fd, std::string_view text) {
    sigset_t pipe_only{};
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    sigset_t pending{};
    sigpending(&pending);
    bool was_pending = sigismember(&pending, SIGPIPE) == 1;
    sigset_t before{};
    pthread_sigmask(SIG_BLOCK, &pipe_only, &before);
    int error = write_all(fd, text);
    if (error == EPIPE && !was_pending) {
        timespec no_wait{};
        while (sigtimedwait(&pipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return error;
}

}  // namespace

TextOutput::TextOutput(int fd, bool owns_fd, Kind kind, std::string name)
    : fd_(fd), owns_fd_(owns_fd), kind_(kind), name_(std::move(name)) {}

TextOutput::~TextOutput() {
    if (!pending_.empty()) write_out(pending_);
    if (owns_fd_ && fd_ >= 0 && close(fd_) != 0 && !failed_ && errno != EINTR) fail(errno);
}

void TextOutput::write(std::string_view text) {
    if (failed_ || text.empty()) return;
    if (kind_ == Kind::standard_output) {
        write_out(text);
        return;
    }
    pending_ += text;
    std::size_t end = pending_.rfind('\n');
    if (end == std::string::npos) return;
    std::string lines = pending_.substr(0, end + 1);
    pending_.erase(0, end + 1);
    write_out(lines);
}

void TextOutput::write_out(std::string_view text) {
    if (failed_) return;
    int error = kind_ == Kind::standard_output ? write_all(fd_, text) : write_all_without_sigpipe(fd_, text);
    if (error != 0) fail(error);
}

void TextOutput::fail(int error) {
    failed_ = true;
    pending_.clear();
    if (kind_ == Kind::standard_output) {
        output_failed = true;
        say_on_standard_error(std::string("matka: cannot write to standard output: ") + std::strerror(error));
        StopSignals::ask_to_end();
        return;
    }
    transcript_failed = true;
    std::string message = "matka: cannot write the transcript '" + name_ +
                          "': " + std::strerror(error) + "; the game goes on without it";
    if (kind_ == Kind::transcript)
        say_on_standard_error(message);
    else
        held_messages += message + "\n";
}

int open_transcript_file(const char* path, std::string& error) {
    // O_NONBLOCK only for the opening: a FIFO with no reader is ENXIO at
    // once instead of a wait before the first screen.
    int fd;
    do {
        fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = "matka: cannot open the transcript '" + std::string(path) + "': " +
                (errno == ENXIO ? std::string("a FIFO that nobody reads") : std::string(std::strerror(errno)));
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

void say_held_failures() {
    if (held_messages.empty()) return;
    held_messages.pop_back();
    say_on_standard_error(held_messages);
    held_messages.clear();
}

bool standard_output_failed() { return output_failed; }

bool transcript_incomplete() { return transcript_failed; }

}  // namespace matka
