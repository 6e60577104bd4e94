// Where plain text goes: standard output, or a transcript file. Written with
// write() on the descriptor, never through stdio's buffer, so that a failure
// is seen where it happens:
//   - the game's own output (standard output) failing ends the game, with
//     one line on standard error, and the program's exit code is 1;
//   - a transcript failing (a full disk, a file-size limit, a FIFO whose
//     reader quit or stopped reading) is one line on standard error, the
//     game goes on without it, and the exit code says the transcript is
//     incomplete (3).
// A transcript gets only whole lines, each batch in one write() on a file
// opened with O_APPEND: two games appending to one file never mix inside a
// line. The prompt and the answer typed at it go out together. A transcript
// never holds the game: it is written without waiting, and what its reader
// has not taken yet waits in a bounded backlog. Appended to a file whose
// last line has no line end, it starts on a line of its own.
#pragma once

#include <string>
#include <string_view>

namespace matka {

class TextOutput {
public:
    enum class Kind {
        standard_output,     // everything at once: a prompt must be seen before the wait at it
        transcript,          // whole lines; a failure is said at once
        transcript_quietly,  // the same, but said by say_held_failures(): standard error is the game's screen
    };
    // Writes to `fd`, which it closes at the end when `owns_fd`; `name` is
    // the file's, for the message.
    TextOutput(int fd, bool owns_fd, Kind kind, std::string name = {});
    // Writes the rest of a last line, gives a transcript's reader a moment
    // to take its backlog, then closes.
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    void write(std::string_view text);
    bool failed() const { return failed_; }

    // The most bytes a transcript's reader may be behind (besides what its
    // pipe holds) before the transcript is given up.
    static constexpr std::size_t TRANSCRIPT_BACKLOG_LIMIT = 64 * 1024;

private:
    void send(std::string_view lines);
    bool send_backlog();  // false when the transcript failed
    void drain_at_end();
    void fail(int error);
    void fail_unread();
    void fail_with(const std::string& reason);

    int fd_;
    bool owns_fd_;
    Kind kind_;
    std::string name_;
    std::string pending_;  // a transcript's line not yet ended
    std::string backlog_;  // a transcript's lines its descriptor has not taken yet
    bool failed_ = false;
};

// Opens a file for appending, never truncating and never blocking (a FIFO
// with no reader is refused); -1, with `error` in one line, when it cannot be
// had.
int open_transcript_file(const char* path, std::string& error);

// Says the failures of Kind::transcript_quietly, once the front end is gone
// and the terminal given back.
void say_held_failures();

// For the exit code, once the game is over.
bool standard_output_failed();
bool transcript_incomplete();

}  // namespace matka
