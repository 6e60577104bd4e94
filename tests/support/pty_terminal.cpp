/*
 * Runs a program on a pseudo-terminal and keeps a libvterm screen of what it draws, so a test can
 * type keys and look at the result. The constructor forks the program; from then on its output
 * moves only when pump() is called, by the waiting methods or by type() when the terminal takes no
 * more input. pump() passes the bytes through feed() into libvterm, and the row, colour and cursor
 * readers look at the screen as of the last pump. A test therefore waits for something first and
 * reads the screen after.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "console/codec.h"

namespace matka {

// libvterm keeps `this` as the user pointer of both callbacks, so the object must stay where it
// was built. The emulator is ready before the fork, and so before the first output byte.
PtyTerminal::PtyTerminal(std::vector<std::string> command, PtyOptions options)
    : rows_(options.rows), columns_(options.columns) {
    vterm_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, on_reply, this);
    screen_ = vterm_obtain_screen(vterm_);
    // libvterm keeps the pointer to this table and does not copy it, which is why the table is a
    // member and not a local.
    callbacks_.settermprop = on_property;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);

    // The pipes must exist before the fork for both processes to hold their ends; each side then
    // closes the ends it does not use.
    int input_pipe[2] = {-1, -1};
    int report_pipe[2] = {-1, -1};
    if (options.piped_input && pipe(input_pipe) != 0) std::abort();
    if (options.report_pipe && pipe(report_pipe) != 0) std::abort();

    winsize size{};
    // With rows 30 and reported_rows 5000 the program is told 5000, while libvterm still holds 30.
    size.ws_row = static_cast<unsigned short>(options.reported_rows > 0 ? options.reported_rows : rows_);
    size.ws_col = static_cast<unsigned short>(options.reported_columns > 0 ? options.reported_columns : columns_);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
        if (options.piped_input) {
            dup2(input_pipe[0], STDIN_FILENO);
            close(input_pipe[0]);
            close(input_pipe[1]);
        }
        if (options.report_pipe) {
            // Descriptor 3 may already be one of the pipe's own ends. If it is the read end it is
            // left for dup2 to replace; if it is the write end it is already in place and must not
            // be closed.
            if (report_pipe[0] != 3) close(report_pipe[0]);
            if (report_pipe[1] != 3) {
                dup2(report_pipe[1], 3);
                close(report_pipe[1]);
            }
        }
        // This comes after the pipes are placed, so a 0 in the list closes standard input even
        // when it was just set to the pipe.
        for (int fd : options.closed_descriptors) close(fd);
        if (options.address_space_limit > 0) {
            rlimit limit{options.address_space_limit, options.address_space_limit};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (options.open_files_limit > 0) {
            // Only the program's own descriptors count, not the test runner's.
            close_range(options.report_pipe ? 4 : 3, ~0U, 0);
            auto count = static_cast<rlim_t>(options.open_files_limit);
            rlimit limit{count, count};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        // The signals as a terminal's new session has them: a test runner
        // started in the background has SIGINT and SIGQUIT ignored (nohup:
        // SIGHUP too), which the program would rightly keep.
        for (int number = 1; number < NSIG; ++number) std::signal(number, SIG_DFL);
        // A blocked signal mask survives exec just as ignored signals do, so it is emptied too.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        setenv("TERM", options.term.c_str(), 1);
        unsetenv("ESCDELAY");
        std::vector<char*> argv;
        // The pointers lead into this process's own copy of `command`, which lives until execv
        // replaces the process. execv does no PATH search, so the first word must be a path.
        for (std::string& word : command) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test runner; wait_exit() then gives 127.
        _exit(127);
    }
    // pump() reads until EAGAIN, so a blocking master would hang it once the output is drained.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (options.piped_input) {
        close(input_pipe[0]);
        // A game that ends at once (its screen cannot be set up) may be gone
        // before its input is written: that is an EPIPE, not the end of the test.
        ::signal(SIGPIPE, SIG_IGN);
        const std::string& bytes = *options.piped_input;
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t written = write(input_pipe[1], bytes.data() + done, bytes.size() - done);
            if (written <= 0) break;
            done += static_cast<std::size_t>(written);
        }
        // The program sees the end of its input only when the last write end is closed: here, or
        // later in close_piped_input().
        if (options.keep_piped_input_open)
            input_fd_ = input_pipe[1];
        else
            close(input_pipe[1]);
    }
    if (options.report_pipe) {
        close(report_pipe[1]);
        report_fd_ = report_pipe[0];
        fcntl(report_fd_, F_SETFL, fcntl(report_fd_, F_GETFL) | O_NONBLOCK);
    }
}

// Setting the descriptor to -1 makes a second call harmless; the destructor calls this again.
void PtyTerminal::close_piped_input() {
    if (input_fd_ >= 0) close(input_fd_);
    input_fd_ = -1;
}

// The program is killed only while its status is uncollected: once exited() has reaped it, the
// kernel may give the pid to another process.
PtyTerminal::~PtyTerminal() {
    close_piped_input();
    if (!exit_status_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (report_fd_ >= 0) close(report_fd_);
    vterm_free(vterm_);
}

void PtyTerminal::type(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = write(master_, bytes.data() + done, bytes.size() - done);
        if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
            // A full input queue gives EAGAIN. Reading the output meanwhile lets a program that is
            // stuck writing go on and take its keys.
            if (!pump(10) && (output_closed_ || exited())) return;  // nobody reads any more
            continue;
        }
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

void PtyTerminal::signal(int signal_number) { kill(pid_, signal_number); }

void PtyTerminal::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    // libvterm changes size before the program hears of it, so the redraw that answers SIGWINCH is
    // laid out on the new size.
    vterm_set_size(vterm_, rows, columns);
    report_size(rows, columns);
}

void PtyTerminal::report_size(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

// With an observer the bytes go in one at a time, so it sees each state between them. bytes_read()
// already counts the whole chunk by then.
void PtyTerminal::feed(const char* bytes, std::size_t count) {
    bytes_read_ += count;
    if (!observer_) {
        vterm_input_write(vterm_, bytes, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        vterm_input_write(vterm_, bytes + i, 1);
        observer_();
    }
}

// True when any output or report byte came; false means a quiet timeout or a closed terminal,
// which callers tell apart by output_closed_.
bool PtyTerminal::pump(int timeout_ms) {
    if (output_closed_) return false;
    pollfd fds[2] = {{master_, POLLIN, 0}, {report_fd_, POLLIN, 0}};
    poll(fds, report_fd_ >= 0 ? 2 : 1, timeout_ms);
    bool any = false;
    char buffer[4096];
    for (;;) {
        ssize_t count = read(master_, buffer, sizeof buffer);
        if (count > 0) {
            feed(buffer, static_cast<std::size_t>(count));
            any = true;
            continue;
        }
        if (count < 0 && errno == EAGAIN) break;
        if (count < 0 && errno == EINTR) continue;
        output_closed_ = true;  // EIO: every process on the terminal is gone
        break;
    }
    // Reports are read even in the call that finds the terminal closed, because later calls return
    // at the top.
    if (report_fd_ >= 0) {
        for (;;) {
            ssize_t count = read(report_fd_, buffer, sizeof buffer);
            if (count <= 0) break;
            reports_.append(buffer, static_cast<std::size_t>(count));
            any = true;
        }
    }
    return any;
}

// The condition is tested before any reading, so one that already holds returns at once, without a
// pump.
bool PtyTerminal::wait_until(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (!pump(20) && output_closed_ && !done()) return false;
    }
    return true;
}

// Report lines count as output here, since pump() does not tell them apart.
bool PtyTerminal::settle(std::chrono::milliseconds quiet, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    auto last_output = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        if (pump(10))
            last_output = std::chrono::steady_clock::now();
        else if (output_closed_)
            return false;
        if (std::chrono::steady_clock::now() - last_output >= quiet) return true;
    }
    return false;
}

// Rows are joined by newlines, so a text that wraps onto the next row is not found.
bool PtyTerminal::wait_for_text(std::string_view utf8) {
    return wait_until([&] { return screen_text().find(utf8) != std::string::npos; });
}

bool PtyTerminal::wait_for_row(int row_number, std::string_view utf8) {
    return wait_until([&] { return row(row_number) == utf8; });
}

// The condition itself takes the line out of reports_; a tail without its newline stays there for
// a later call. Empty when no whole line came in time.
std::optional<std::string> PtyTerminal::next_report() {
    std::optional<std::string> line;
    wait_until([&] {
        std::size_t end = reports_.find('\n');
        if (end == std::string::npos) return false;
        line = reports_.substr(0, end);
        reports_.erase(0, end + 1);
        return true;
    });
    return line;
}

termios PtyTerminal::modes() const {
    termios modes{};
    tcgetattr(master_, &modes);
    return modes;
}

char process_state(pid_t pid) {
    // A process that ends while its stat file is read fails the read
    // (ESRCH): getline takes that as the stream's failure, an empty line,
    // where reading through the file's buffer directly would throw.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);  // one line
    std::size_t name_end = text.rfind(')');  // the state follows the name, which may hold anything
    // For "42 (a) b) S 1" the last parenthesis is at 8 and the state two further on, at 10: 'S'.
    return name_end != std::string::npos && name_end + 2 < text.size() ? text[name_end + 2] : '\0';
}

bool PtyTerminal::wait_until_asleep(std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int looks = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // Any other state starts the count again, so a short sleep between two pieces of work is
        // less likely to pass for waiting.
        looks = process_state(pid_) == 'S' ? looks + 1 : 0;
        if (looks == 2) return true;
        pump(20);
    }
    return false;
}

bool PtyTerminal::exited() {
    int status = 0;
    // waitpid hands out a status only once, so it is kept for end_signal(), wait_exit() and the
    // destructor.
    if (!exit_status_ && waitpid(pid_, &status, WNOHANG) == pid_) exit_status_ = status;
    return exit_status_.has_value();
}

std::optional<int> PtyTerminal::wait_exit() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!exited() && std::chrono::steady_clock::now() < deadline) pump(20);
    // The program may end with output still unread in the terminal; this takes the rest, so the
    // last screen is complete.
    while (exit_status_ && pump(0)) {
    }
    if (!exit_status_ || !WIFEXITED(*exit_status_)) return std::nullopt;
    return WEXITSTATUS(*exit_status_);
}

std::optional<int> PtyTerminal::press_until_exit(std::string_view bytes) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!exited() && std::chrono::steady_clock::now() < deadline) {
        type(bytes);
        // Up to ten pumps of 20 ms, about 200 ms, pass between presses, cut short when the program
        // ends.
        for (int i = 0; i < 10 && !exited(); ++i) pump(20);
    }
    return wait_exit();
}

std::string PtyTerminal::row(int row_number) const {
    std::string text;
    for (int column = 0; column < columns_; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row_number - 1, column}, &cell);
        if (cell.chars[0] == 0) {
            text += ' ';
            continue;
        }
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) append_utf8(text, static_cast<char32_t>(cell.chars[i]));
        // A wide character fills two cells but is one piece of text: at column 4 with width 2 the
        // loop goes on from column 6.
        if (cell.width > 1) column += cell.width - 1;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string PtyTerminal::screen_text() const {
    std::string text;
    for (int r = 1; r <= rows_; ++r) text += row(r) + "\n";
    return text;
}

Color PtyTerminal::color_of(const VTermScreenCell& cell, bool foreground) const {
    VTermColor color = foreground ? cell.fg : cell.bg;
    Color result;
    result.is_default = foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color);
    if (VTERM_COLOR_IS_INDEXED(&color)) result.index = color.indexed.idx;
    // The conversion overwrites `color` in place, so the default flag and palette index have to be
    // read before it.
    vterm_screen_convert_color_to_rgb(screen_, &color);
    result.red = color.rgb.red;
    result.green = color.rgb.green;
    result.blue = color.rgb.blue;
    return result;
}

Color PtyTerminal::foreground(int row_number, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row_number - 1, column - 1}, &cell);
    return color_of(cell, true);
}

Color PtyTerminal::background(int row_number, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row_number - 1, column - 1}, &cell);
    return color_of(cell, false);
}

int PtyTerminal::cursor_row() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    // libvterm counts from 0: its top left corner 0, 0 is row 1, column 1 here.
    return position.row + 1;
}

int PtyTerminal::cursor_column() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position.col + 1;
}

// Called by libvterm while feed() writes to it, so the flags are as current as the screen text.
int PtyTerminal::on_property(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<PtyTerminal*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) self->alternate_screen_ = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORSHAPE) self->cursor_shape_ = value->number;
    if (prop == VTERM_PROP_CURSORBLINK) self->cursor_blinking_ = value->boolean != 0;
    return 1;
}

// Answers to the program's queries, such as the cursor position, go in at the master and reach the
// program as if typed.
void PtyTerminal::on_reply(const char* bytes, std::size_t length, void* user) {
    auto* self = static_cast<PtyTerminal*>(user);
    (void)!write(self->master_, bytes, length);
}

}  // namespace matka
