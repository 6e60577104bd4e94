#include "frontends/plain/text_output.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

#include "frontends/escaped_argument.h"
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

// Takes SIGPIPE off again when the write just made raised it (a FIFO whose
// reader has gone is EPIPE, a failure of this output, not the end of the
// program); one that was already waiting stays.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipe_only_);
        sigaddset(&pipe_only_, SIGPIPE);
        sigset_t pending{};
        sigpending(&pending);
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_only_, &before_);
    }
    ~SigpipeHeld() {
        if (raised_ && !was_pending_) {
            timespec no_wait{};
            while (sigtimedwait(&pipe_only_, nullptr, &no_wait) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;
    void raised() { raised_ = true; }

private:
    sigset_t pipe_only_{};
    sigset_t before_{};
    bool was_pending_ = false;
    bool raised_ = false;
};

// As much of `text` as the descriptor takes now, without waiting: the count
// written (0 when it takes nothing now), or -1 with the error in `error`.
ssize_t write_now(int fd, std::string_view text, int& error) {
    SigpipeHeld held;
    for (;;) {
        ssize_t count = ::write(fd, text.data(), text.size());
        if (count >= 0) return count;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        error = errno;
        if (error == EPIPE) held.raised();
        return -1;
    }
}

// At the end of the game the backlog gets this long to go out while its
// reader takes nothing; then the transcript is given up.
constexpr auto LAST_WAIT = std::chrono::seconds(1);

// True when the file ends in a line without its line end: a transcript
// appended to it starts with one, so its first line is a line of its own.
// The descriptor is write-only: the file is opened again through it to be
// read (one that cannot be read is taken to end well).
bool ends_inside_a_line(int fd) {
    struct stat file {};
    if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size == 0) return false;
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    int reading = open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (reading < 0) return false;
    char last = '\n';
    bool inside = pread(reading, &last, 1, file.st_size - 1) == 1 && last != '\n';
    close(reading);
    return inside;
}

}  // namespace

TextOutput::TextOutput(int fd, bool owns_fd, Kind kind, std::string name)
    : fd_(fd), owns_fd_(owns_fd), kind_(kind), name_(std::move(name)) {
    // (push_back: GCC 12 at -O3 warns falsely, -Wrestrict, on assigning the
    // literal here.)
    if (kind_ != Kind::standard_output && ends_inside_a_line(fd_)) pending_.push_back('\n');
}

TextOutput::~TextOutput() {
    if (kind_ != Kind::standard_output && !failed_) {
        // The rest of a last line, then what its reader has not taken yet.
        if (!pending_.empty() && pending_ != "\n") backlog_ += pending_;
        pending_.clear();
        drain_at_end();
    }
    if (owns_fd_ && fd_ >= 0 && close(fd_) != 0 && !failed_ && errno != EINTR) fail(errno);
}

void TextOutput::write(std::string_view text) {
    if (failed_ || text.empty()) return;
    if (kind_ == Kind::standard_output) {
        int error = write_all(fd_, text);
        if (error != 0) fail(error);
        return;
    }
    pending_ += text;
    std::size_t end = pending_.rfind('\n');
    if (end == std::string::npos) return;
    std::string lines = pending_.substr(0, end + 1);
    pending_.erase(0, end + 1);
    send(lines);
}

// A transcript's lines go out without waiting: what its descriptor does not
// take now (a FIFO whose reader is slow, or stopped) waits in the backlog,
// behind which the next lines queue. A backlog that grows past its bound is
// a reader that has stopped reading: the transcript is given up rather than
// the game held.
void TextOutput::send(std::string_view lines) {
    if (!backlog_.empty() && !send_backlog()) return;
    if (backlog_.empty()) {
        // Each batch in one write(), so that appending games never mix
        // inside a line.
        int error = 0;
        ssize_t count = write_now(fd_, lines, error);
        if (count < 0) {
            fail(error);
            return;
        }
        lines.remove_prefix(static_cast<std::size_t>(count));
    }
    backlog_ += lines;
    if (backlog_.size() > TRANSCRIPT_BACKLOG_LIMIT) fail_unread();
}

bool TextOutput::send_backlog() {
    int error = 0;
    ssize_t count = write_now(fd_, backlog_, error);
    if (count < 0) {
        fail(error);
        return false;
    }
    backlog_.erase(0, static_cast<std::size_t>(count));
    return true;
}

void TextOutput::drain_at_end() {
    auto given_up = std::chrono::steady_clock::now() + LAST_WAIT;
    while (!backlog_.empty() && !failed_) {
        std::size_t before = backlog_.size();
        if (!send_backlog()) return;
        if (backlog_.empty()) return;
        auto now = std::chrono::steady_clock::now();
        if (backlog_.size() < before) given_up = now + LAST_WAIT;
        if (now >= given_up) {
            fail_unread();
            return;
        }
        pollfd writable = {fd_, POLLOUT, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(given_up - now).count();
        (void)poll(&writable, 1, static_cast<int>(left) + 1);
    }
}

void TextOutput::fail_unread() { fail_with("its reader does not read it"); }

void TextOutput::fail(int error) {
    if (kind_ == Kind::standard_output) {
        failed_ = true;
        output_failed = true;
        say_on_standard_error(std::string("matka: cannot write to standard output: ") + std::strerror(error));
        StopSignals::ask_to_end();
        return;
    }
    fail_with(std::strerror(error));
}

void TextOutput::fail_with(const std::string& reason) {
    failed_ = true;
    pending_.clear();
    backlog_.clear();
    transcript_failed = true;
    std::string message = "matka: cannot write the transcript '" + escaped_argument(name_) + "': " + reason +
                          "; the game goes on without it";
    if (kind_ == Kind::transcript)
        say_on_standard_error(message);
    else
        held_messages += message + "\n";
}

int open_transcript_file(const char* path, std::string& error) {
    // O_NONBLOCK: a FIFO with no reader is ENXIO at once instead of a wait
    // before the first screen, and the game never waits for a reader that
    // does not read (TextOutput::send).
    int fd;
    do {
        fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = "matka: cannot open the transcript '" + escaped_argument(path) + "': " +
                (errno == ENXIO ? std::string("a FIFO that nobody reads") : std::string(std::strerror(errno)));
        return -1;
    }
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
