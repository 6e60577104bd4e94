#include "frontends/terminal/terminal_screen.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "console/codec.h"
#include "console/cp437.h"
#include "frontends/escaped_argument.h"
#include "frontends/terminal/foreground.h"
#include "frontends/terminal/signals.h"
#include "frontends/write_all.h"

namespace matka {

namespace {

// tputs hands its output to a plain function, one byte at a time.
std::string* collected = nullptr;
int collect_byte(int byte) {
    collected->push_back(static_cast<char>(byte));
    return byte;
}

// A terminfo string capability, or nullptr when the terminal has none.
const char* capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return nullptr;
    return value;
}

// The bytes a capability sends, padding included.
std::string expand(const char* value) {
    std::string bytes;
    if (value == nullptr) return bytes;
    collected = &bytes;
    tputs(value, 1, collect_byte);
    collected = nullptr;
    return bytes;
}

std::string cursor_shape_sequence(const char* set_shape, int shape) {
    return set_shape == nullptr ? std::string() : expand(tiparm(set_shape, shape));
}

// Curses keeps three copies of every cell of the size it is told, some 84
// bytes a cell: a 1000x1000 terminal would cost 86 MB. The grid is centred
// in a terminal of at most this size; a larger one shows a message until it
// is resized.
constexpr int MAX_TERMINAL_ROWS = 100;
constexpr int MAX_TERMINAL_COLUMNS = 300;

// What curses is told: the terminal itself while the grid fits in it, and
// no more than the grid's own size while a message asks for another size
// (which needs far fewer cells than a huge terminal has).
winsize curses_size(winsize real) {
    bool fits = real.ws_row >= SCREEN_ROWS && real.ws_col >= SCREEN_COLUMNS && real.ws_row <= MAX_TERMINAL_ROWS &&
                real.ws_col <= MAX_TERMINAL_COLUMNS;
    if (fits) return real;
    winsize told = real;
    told.ws_row = std::min<unsigned short>(real.ws_row, SCREEN_ROWS);
    told.ws_col = std::min<unsigned short>(real.ws_col, SCREEN_COLUMNS);
    return told;
}

// The terminal's size as the kernel reports it; empty when it does not.
std::optional<winsize> reported_size() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
    return size;
}

// Sets an environment variable for as long as it lives.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, int value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        setenv(name, std::to_string(value).c_str(), 1);
    }
    ~EnvironmentOverride() {
        if (before_)
            setenv(name_, before_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

// Curses cannot be given an input (a piped game's /dev/null cannot be
// opened): there is no screen to play on and nothing to give back, so one
// line says why and the program ends as when the terminal cannot be used.
[[noreturn]] void cannot_set_up_screen(const char* what) {
    std::string line = std::string("matka: cannot set up the terminal screen: ") + what;
    if (errno != 0) line += std::string(" (") + std::strerror(errno) + ")";
    write_all(STDERR_FILENO, line + "\n");
    std::_Exit(2);
}

// DECSCUSR shapes: steady block and steady underline.
constexpr int BLOCK_SHAPE = 2;
constexpr int UNDERLINE_SHAPE = 4;

std::string unknown_terminal_type(const char* type) {
    // Debian's ncurses-term describes many that a minimal system lacks
    // (xterm-kitty, alacritty, foot, st-256color).
    return "matka: unknown terminal type '" + escaped_argument(type) +
           "' (TERM); set TERM to one this system knows (e.g. xterm-256color), or use --plain or --window";
}

std::string cannot_place_cursor(const char* type) {
    return "matka: the terminal type '" + escaped_argument(type) + "' cannot place the cursor; use a terminal that can";
}

// newterm gives no reason: the description read on its own tells an unknown
// or unfit terminal type from curses failing for want of memory or of a
// descriptor (`failure`, newterm's errno).
std::string why_curses_cannot_start(const char* type, int failure) {
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return unknown_terminal_type(type);
    bool can_place = capability("cup") != nullptr;
    del_curterm(cur_term);
    if (!can_place) return cannot_place_cursor(type);
    std::string line = "matka: cannot set up the terminal screen: curses cannot start";
    if (failure != 0) line += std::string(" (") + std::strerror(failure) + ")";
    return line;
}

}  // namespace

std::unique_ptr<TerminalScreen> TerminalScreen::open(bool keys_from_terminal, std::string& error) {
    if (isatty(STDOUT_FILENO) == 0) {
        error = "matka: standard output is not a terminal; run matka in a terminal, or use --window";
        return nullptr;
    }
    // Before the terminal's modes are read (the shell gives them back when
    // it brings the game to the foreground) and before any byte is written.
    if (!wait_until_in_foreground(STDOUT_FILENO)) {
        error = "matka: started in the background, where it cannot wait for the terminal; start it in the "
                "foreground, or use --plain";
        return nullptr;
    }
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        error = "matka: TERM is not set, so the terminal cannot be used; set it (e.g. TERM=xterm-256color), "
                "or use --plain or --window";
        return nullptr;
    }
    termios modes{};
    tcgetattr(STDOUT_FILENO, &modes);
    std::unique_ptr<TerminalScreen> result(new TerminalScreen(keys_from_terminal, modes));
    if (!result->open_session(type, error)) return nullptr;
    return result;
}

// The curses session, made here rather than when the screen is taken, so that
// the terminal's description is read once: curses' own load serves the
// checks, the text mode's clear and the game. Until start, the terminal keeps
// its modes and Ctrl+Z its usual meaning, and the session is not current
// (stdscr stays null: the keyboards take keys through curses only once the
// screen is taken).
bool TerminalScreen::open_session(const char* type, std::string& error) {
    std::FILE* input = stdin;
    if (!keys_from_terminal_) {
        // Curses never reads the keys of a pipe: they are the script's.
        errno = 0;
        null_input_ = std::fopen("/dev/null", "r");
        if (null_input_ == nullptr) cannot_set_up_screen("/dev/null cannot be opened");
        input = null_input_;
    }
    struct sigaction suspend_before {};
    sigaction(SIGTSTP, nullptr, &suspend_before);
    int failure = 0;
    {
        // Curses takes LINES and COLUMNS over the kernel's size.
        std::optional<EnvironmentOverride> rows_override, columns_override;
        if (auto size = reported_size()) {
            winsize told = curses_size(*size);
            if (told.ws_row != size->ws_row || told.ws_col != size->ws_col) {
                rows_override.emplace("LINES", told.ws_row);
                columns_override.emplace("COLUMNS", told.ws_col);
            }
        }
        errno = 0;
        session_ = newterm(nullptr, stdout, input);
        failure = errno;
    }
    if (session_ == nullptr) {
        if (null_input_ != nullptr) {
            std::fclose(null_input_);
            null_input_ = nullptr;
        }
        error = why_curses_cannot_start(type, failure);
        return false;
    }
    // newterm has set curses' modes and its suspend handler already.
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &start_modes_);
    sigaction(SIGTSTP, nullptr, &curses_suspend_);
    sigaction(SIGTSTP, &suspend_before, nullptr);
    if (capability("cup") == nullptr) {
        error = cannot_place_cursor(type);
        abandon_session();
        return false;
    }
    take_capabilities();
    set_term(nullptr);
    return true;
}

void TerminalScreen::take_capabilities() {
    clear_ = expand(capability("clear"));
    const char* set_shape = capability("Ss");
    block_cursor_ = cursor_shape_sequence(set_shape, BLOCK_SHAPE);
    underline_cursor_ = cursor_shape_sequence(set_shape, UNDERLINE_SHAPE);
    // Shape 0 is the terminal's own default, whatever the user chose; a
    // description's Se may name one shape for everyone (xterm's is a
    // steady block), so it is only the fallback.
    const char* reset_shape = capability("Se");
    reset_cursor_ = set_shape != nullptr ? cursor_shape_sequence(set_shape, 0) : expand(reset_shape);
    // What a crash gives back, in the order curses would: keypad off,
    // plain colours, a visible cursor of the usual shape, the main screen.
    show_cursor_ = expand(capability("cnorm"));
    for (const char* name : {"rmkx", "sgr0", "op", "cnorm"}) crash_restore_ += expand(capability(name));
    crash_restore_ += reset_cursor_;
    crash_restore_ += expand(capability("rmcup"));
    crash_restore_ += clear_;
}

// A session whose screen was never taken is left as it is to the end of the
// program: delscreen would send what curses holds for taking the screen (the
// switch to the alternate screen) to a terminal that is to stay as it was.
// Kept where a leak checker sees it.
void TerminalScreen::abandon_session() {
    static ::screen* abandoned[4] = {};
    if (session_ == nullptr) return;
    for (::screen*& kept : abandoned) {
        if (kept == nullptr) {
            kept = session_;
            break;
        }
    }
    set_term(nullptr);
    session_ = nullptr;
    null_input_ = nullptr;  // the session's input, left open with it
}

struct TerminalScreen::CellLooks {
    cchar_t blank[16];
};

TerminalScreen::TerminalScreen(bool keys_from_terminal, const termios& modes)
    : keys_from_terminal_(keys_from_terminal), start_modes_(modes), cell_looks_(std::make_unique<CellLooks>()) {}

TerminalScreen::~TerminalScreen() {
    if (started_)
        restore_text_mode();
    else
        abandon_session();
}

void TerminalScreen::clear_text_screen() {
    if (!started_) write_all(STDOUT_FILENO, clear_);
}

bool TerminalScreen::enter_graphics_mode() { return start(); }

bool TerminalScreen::start() {
    if (started_) return true;
    if (restored_ || session_ == nullptr) return false;
    started_ = true;
    set_term(session_);
    sigaction(SIGTSTP, &curses_suspend_, nullptr);

    if (keys_from_terminal_) {
        raw();
    } else {
        cbreak();  // Ctrl+C at the terminal still ends a piped game, cleanly
    }
    noecho();
    nonl();  // Enter arrives as a carriage return, Ctrl+Enter as a line feed
    noqiflush();  // NOFLSH: nothing typed is thrown away
    intrflush(stdscr, FALSE);
    // The keypad (its sequences, and the key tree curses builds for them)
    // is the keyboard's, taken at its first wait, after the first frame.
    typeahead(-1);  // draw every frame whole, even with keys waiting
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    // Raw mode complete: no flow control (Ctrl+S, Ctrl+Q) and no literal-next
    // or discard (Ctrl+V, Ctrl+O), whatever curses left on.
    termios modes{};
    if (keys_from_terminal_ && tcgetattr(STDOUT_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN | ISIG);
        tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
        def_prog_mode();
    }
    set_up_colors();
    curs_set(0);
    cursor_shown_ = Shown::hidden;
    TerminalSignals::arm_crash_restore(STDOUT_FILENO, start_modes_, crash_restore_);
    take_size();
    // The switch blanks the screen: the whole terminal black.
    erase();
    wnoutrefresh(stdscr);
    doupdate();
    return true;
}

void TerminalScreen::set_up_colors() {
    int colors = 0;
    if (has_colors() && start_color() == OK) colors = COLORS;
    scheme_ = color_scheme_for(colors);
    if (!scheme_.has_colors) {
        for (std::size_t color = 8; color < 16; ++color) looks_[color].attributes = A_BOLD;
    } else {
        for (std::size_t color = 0; color < 16; ++color) {
            const TerminalColor& shown = scheme_.foreground[color];
            int pair = alloc_pair(shown.index, scheme_.background);
            looks_[color] = {pair > 0 ? pair : 0, shown.bold ? static_cast<unsigned>(A_BOLD) : 0u};
        }
    }
    wchar_t text[2] = {L' ', L'\0'};
    for (std::size_t color = 0; color < 16; ++color)
        setcchar(&cell_looks_->blank[color], text, static_cast<attr_t>(looks_[color].attributes), 0, &looks_[color].pair);
    if (!scheme_.has_colors) return;
    background_ = looks_[0];
    cchar_t blank;
    setcchar(&blank, text, A_NORMAL, 0, &background_.pair);
    wbkgrndset(stdscr, &blank);  // the erase in start() fills the window with it
}

void TerminalScreen::take_size() {
    // Curses may be told less than the real size; the message says the real one.
    if (auto size = reported_size()) {
        rows_ = size->ws_row;
        columns_ = size->ws_col;
        winsize told = curses_size(*size);
        if (told.ws_row != LINES || told.ws_col != COLS) resize_term(told.ws_row, told.ws_col);
    } else {
        getmaxyx(stdscr, rows_, columns_);
    }
    too_small_ = rows_ < SCREEN_ROWS || columns_ < SCREEN_COLUMNS;
    too_large_ = rows_ > MAX_TERMINAL_ROWS || columns_ > MAX_TERMINAL_COLUMNS;
    top_ = wrong_size() ? 0 : (rows_ - SCREEN_ROWS) / 2;
    left_ = wrong_size() ? 0 : (columns_ - SCREEN_COLUMNS) / 2;
}

// Everything: after a blank, the cells as they are; after a resize or a
// lost screen, the new size first and every cell of the terminal painted
// again, whatever curses believes it shows.
void TerminalScreen::draw(const ScreenChanges& changes) {
    if (!start()) return;
    if (changes.lost) {
        take_size();
        erase();
        clearok(curscr, TRUE);
        size_message_shown_ = false;  // a message for the old size is told again
    }
    if (wrong_size()) {
        let_interrupt_through(true);
        show_size_message();
        return;
    }
    let_interrupt_through(false);
    if (changes.everything) {
        for (int row = 1; row <= SCREEN_ROWS; ++row) paint_run(changes.grid, row, 1, SCREEN_COLUMNS);
    } else {
        for (const CellRun& run : changes.runs) paint_run(changes.grid, run.row, run.first_column, run.last_column);
    }
    finish_frame(changes.cursor);
}

// Only Ctrl+C is taken while the size is wrong: the terminal's own interrupt
// key (NOFLSH keeps the rest of the input), so that a terminal that cannot
// be resized, such as the Linux console's 80x25, can still be left. It is
// let through before the message shows, so that a Ctrl+C typed after seeing
// it always quits.
void TerminalScreen::let_interrupt_through(bool on) {
    if (!keys_from_terminal_ || on == interrupt_through_) return;
    if (on) {
        if (tcgetattr(STDOUT_FILENO, &playing_modes_) != 0) return;
        termios waiting = playing_modes_;
        waiting.c_lflag |= ISIG | NOFLSH;
        waiting.c_cc[VINTR] = 0x03;
        waiting.c_cc[VQUIT] = _POSIX_VDISABLE;
        waiting.c_cc[VSUSP] = _POSIX_VDISABLE;
        tcsetattr(STDOUT_FILENO, TCSANOW, &waiting);
    } else {
        tcsetattr(STDOUT_FILENO, TCSANOW, &playing_modes_);
    }
    interrupt_through_ = on;
}

bool TerminalScreen::ending() const { return TerminalSignals::stop_requested(); }

void TerminalScreen::show_last_words(std::string_view line) {
    // The terminal's own screen takes UTF-8, like the grid.
    write_all(STDOUT_FILENO, cp437_to_utf8(line) + "\r\n");
}

void TerminalScreen::finish_frame(const CursorMark& cursor) {
    if (cursor.shape == CursorShape::hidden)
        hide_cursor();
    else
        show_cursor(cursor);
    wnoutrefresh(stdscr);
    doupdate();
    if (!cursor_shape_pending_.empty()) {
        write_all(STDOUT_FILENO, cursor_shape_pending_);
        cursor_shape_pending_.clear();
    }
}

wchar_t TerminalScreen::glyph_of(const Cell& cell) const {
    // Without colours a black character can only be shown as what it looks
    // like: nothing.
    if (!scheme_.has_colors && cell.color == 0) return L' ';
    return static_cast<wchar_t>(cp437_to_unicode[cell.byte]);
}

// Columns first..last of a grid row, put into the window as one stretch of
// cells rather than a cell at a time. A cell is its colour's blank with its
// glyph in place of the space: what setcchar makes of one spacing character
// (every glyph of code page 437 is one), without its checks for combining
// characters, 2,400 times over for a whole screen.
void TerminalScreen::paint_run(const ScreenGrid& grid, int row, int first, int last) {
    cchar_t cells[SCREEN_COLUMNS];
    int length = 0;
    for (int column = first; column <= last; ++column) {
        const Cell& cell = grid.at(row, column);
        cchar_t& shown = cells[length++];
        shown = cell_looks_->blank[cell.color & 15];
        shown.chars[0] = glyph_of(cell);
    }
    mvwadd_wchnstr(stdscr, top_ + row - 1, left_ + first - 1, cells, length);
}

void TerminalScreen::show_size_message() {
    if (size_message_shown_) return;
    size_message_shown_ = true;
    std::string size = std::to_string(columns_) + "x" + std::to_string(rows_);
    std::string message = too_large_ ? "matka can use a terminal of at most " + std::to_string(MAX_TERMINAL_COLUMNS) +
                                           "x" + std::to_string(MAX_TERMINAL_ROWS) + "; this one is " + size
                                     : "matka needs a terminal of 80x30; this one is " + size;
    int width = COLS;
    if (message.size() > static_cast<std::size_t>(width)) message.resize(static_cast<std::size_t>(width));
    hide_cursor();
    erase();
    int pair = looks_[7].pair;
    wattr_set(stdscr, A_NORMAL, 0, &pair);
    mvwaddnstr(stdscr, 0, 0, message.c_str(), static_cast<int>(message.size()));
    if (rows_ > 1) mvwaddnstr(stdscr, 1, 0, "Ctrl+C quits; matka --plain plays in a terminal of any size.", width);
    wattr_set(stdscr, A_NORMAL, 0, &background_.pair);
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalScreen::show_cursor(const CursorMark& cursor) {
    wmove(stdscr, top_ + cursor.row - 1, left_ + cursor.column - 1);
    Shown wanted = cursor.shape == CursorShape::full_cell ? Shown::block : Shown::underline;
    if (wanted == cursor_shown_) return;
    if (!block_cursor_.empty()) {
        if (cursor_shown_ == Shown::hidden) curs_set(1);
        // Sent once curses has written its part of the frame.
        cursor_shape_pending_ = wanted == Shown::block ? block_cursor_ : underline_cursor_;
    } else if (wanted == Shown::block) {
        if (curs_set(2) == ERR) curs_set(1);
    } else {
        curs_set(1);
    }
    cursor_shown_ = wanted;
}

void TerminalScreen::hide_cursor() {
    if (cursor_shown_ == Shown::hidden) return;
    curs_set(0);
    cursor_shown_ = Shown::hidden;
}

void TerminalScreen::restore_text_mode() {
    if (restored_) return;
    restored_ = true;
    TerminalSignals::disarm_crash_restore();
    let_interrupt_through(false);
    if (started_) {
        endwin();
        // Back on the terminal's own screen: blank it, cursor top left, and
        // the cursor visible in its usual shape (visible whatever curses
        // believes it left: a suspend and resume can leave curses' own
        // record of the cursor out of step with the terminal).
        write_all(STDOUT_FILENO, clear_ + show_cursor_ + reset_cursor_);
        tcsetattr(STDOUT_FILENO, TCSADRAIN, &start_modes_);
        delscreen(session_);
        session_ = nullptr;
        started_ = false;
    } else {
        write_all(STDOUT_FILENO, clear_);
        abandon_session();
    }
    if (null_input_ != nullptr) {
        std::fclose(null_input_);
        null_input_ = nullptr;
    }
}

}  // namespace matka
