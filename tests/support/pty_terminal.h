// A program run in a pseudo-terminal whose output is read back through
// libvterm: what a player would see on the screen, with colours, the cursor
// and whether the alternate screen is in use.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace matka {

struct PtyOptions {
    int rows = 30;
    int columns = 80;
    std::string term = "xterm-256color";
    // Standard input from a pipe holding these bytes instead of the terminal.
    std::optional<std::string> piped_input;
    // The pipe stays open after those bytes, until close_piped_input().
    bool keep_piped_input_open = false;
    // A pipe on descriptor 3 whose lines next_report() reads.
    bool report_pipe = false;
    // Descriptors closed before the program starts (0 for `matka <&-`).
    std::vector<int> closed_descriptors;
    // The size the kernel reports to the program, when not rows x columns
    // (libvterm keeps rows x columns: a huge terminal without the memory).
    int reported_rows = 0;
    int reported_columns = 0;
    // The program's address space limit in bytes (ulimit -v), 0 for none.
    std::size_t address_space_limit = 0;
    // The program's limit on open descriptors (ulimit -n), 0 for none.
    int open_files_limit = 0;
};

struct Color {
    int red = 0, green = 0, blue = 0;
    std::optional<int> index;  // the palette entry, when one was used
    bool is_default = false;   // the terminal's own colour
    friend bool operator==(const Color&, const Color&) = default;
};

class PtyTerminal {
public:
    PtyTerminal(std::vector<std::string> command, PtyOptions options = {});
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // Bytes as the keyboard sends them.
    void type(std::string_view bytes);
    void signal(int signal_number);
    void close_piped_input();
    pid_t pid() const { return pid_; }
    void resize(int rows, int columns);
    // Only the size the kernel reports changes: libvterm keeps its own (a
    // huge terminal without the memory).
    void report_size(int rows, int columns);

    // Reads the output until `done` holds; false when the wait ran out (a
    // generous one: it only keeps a broken program from hanging the test).
    bool wait_until(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30));
    bool wait_for_text(std::string_view utf8);
    bool wait_for_row(int row, std::string_view utf8);
    // Reads the output until none has come for `quiet` (true), or `limit`
    // has passed or the program has ended (false).
    bool settle(std::chrono::milliseconds quiet, std::chrono::seconds limit);
    // Reads the output until the program's main thread is asleep (waiting
    // for a key, say) on two looks in a row; false when `limit` has passed.
    bool wait_until_asleep(std::chrono::seconds limit = std::chrono::seconds(30));
    // The next line on the report pipe.
    std::optional<std::string> next_report();
    // Runs `observer` after every byte of output taken from now on.
    void watch(std::function<void()> observer) { observer_ = std::move(observer); }
    // Reads everything until the program ends; its exit code, or empty when
    // it did not exit normally in time.
    std::optional<int> wait_exit();
    // Presses `bytes` again and again until the program ends: for a wait
    // that first forgets the keys typed ahead, where a key pressed at the
    // moment the message appears may still count as typed ahead.
    std::optional<int> press_until_exit(std::string_view bytes);
    // The program has ended, by exit or by a signal.
    bool exited();
    // The signal that ended the program, 0 when it exited (or has not ended).
    int end_signal() const { return exit_status_ && WIFSIGNALED(*exit_status_) ? WTERMSIG(*exit_status_) : 0; }
    // The terminal's modes as the program left them.
    termios modes() const;

    // Rows and columns count from 1; a row's text is UTF-8 without trailing blanks.
    std::string row(int row) const;
    std::string screen_text() const;  // every row, one line each
    Color foreground(int row, int column) const;
    Color background(int row, int column) const;
    int cursor_row() const;
    int cursor_column() const;
    bool cursor_visible() const { return cursor_visible_; }
    int cursor_shape() const { return cursor_shape_; }  // VTERM_PROP_CURSORSHAPE_*
    bool cursor_blinking() const { return cursor_blinking_; }
    bool alternate_screen() const { return alternate_screen_; }
    int rows() const { return rows_; }
    // Bytes of output read so far.
    std::size_t bytes_read() const { return bytes_read_; }
    int columns() const { return columns_; }

private:
    bool pump(int timeout_ms);
    void feed(const char* bytes, std::size_t count);
    Color color_of(const VTermScreenCell& cell, bool foreground) const;
    static int on_property(VTermProp prop, VTermValue* value, void* user);
    static void on_reply(const char* bytes, std::size_t length, void* user);

    pid_t pid_ = -1;
    int master_ = -1;
    int report_fd_ = -1;
    int input_fd_ = -1;
    std::string reports_;
    bool output_closed_ = false;
    std::optional<int> exit_status_;
    int rows_, columns_;
    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    bool alternate_screen_ = false;
    bool cursor_visible_ = true;
    int cursor_shape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
    bool cursor_blinking_ = true;  // libvterm's own start: a blinking block
    std::function<void()> observer_;
    std::size_t bytes_read_ = 0;
};

// The state letter of a process in /proc ('S' asleep, 'T' stopped, ...);
// 0 when it cannot be read.
char process_state(pid_t pid);

}  // namespace matka
