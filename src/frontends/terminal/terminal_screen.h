// The display half of the terminal front end: the game's 80x30 grid drawn
// with ncursesw on the terminal's alternate screen, in the palette's colours
// on black, with the editor's cursor as the terminal's own cursor. The grid
// stands at the top left of an 80x30 terminal and in the middle of a larger
// one; a smaller terminal, or one too large to handle, shows what size is
// needed until it is resized.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/platform.h"
#include "frontends/terminal/colors.h"

struct screen;

namespace matka {

class TerminalScreen : public Display {
public:
    // Standard output must be a terminal of a known type; otherwise the
    // result is empty and `error` says why. `keys_from_terminal`: the keys
    // come from the terminal (raw mode); otherwise from a pipe, and the
    // terminal only shows.
    static std::unique_ptr<TerminalScreen> open(bool keys_from_terminal, std::string& error);
    ~TerminalScreen() override;
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    void clear_text_screen() override;
    bool enter_graphics_mode() override;
    void draw(const ScreenChanges& changes) override;
    void restore_text_mode() override;

    // Takes the screen (the alternate screen, raw mode) with the curses
    // session made at open; false once the terminal has been given back.
    // Done by enter_graphics_mode, or by the first present.
    bool start();
    bool started() const { return started_; }
    // Too small for the grid, or too large to handle: the size message
    // shows, and the console holds the game back until it is resized.
    bool wrong_size() const { return too_small_ || too_large_; }
    bool holds_game() const override { return started_ && wrong_size() && !ending(); }
    // The program is to end: a signal asked.
    bool ending() const;
    void show_last_words(std::string_view line) override;


private:
    TerminalScreen(bool keys_from_terminal, const termios& modes);
    bool open_session(const char* type, std::string& error);
    void take_capabilities();
    void abandon_session();
    void set_up_colors();
    void take_size();
    void paint_run(const ScreenGrid& grid, int row, int first, int last);
    wchar_t glyph_of(const Cell& cell) const;
    void finish_frame(const CursorMark& cursor);
    void show_size_message();
    // Ctrl+C as the terminal's interrupt key while the size message shows;
    // the playing modes back once the grid fits.
    void let_interrupt_through(bool on);
    void show_cursor(const CursorMark& cursor);
    void hide_cursor();

    struct Look {
        int pair = 0;
        unsigned attributes = 0;
    };

    bool keys_from_terminal_;
    termios start_modes_;
    // Prepared from terminfo at open: padding expanded, parameters filled in.
    std::string clear_;
    std::string block_cursor_;      // empty: the terminal has no cursor-shape capability
    std::string underline_cursor_;
    std::string reset_cursor_;
    std::string show_cursor_;       // cnorm
    std::string crash_restore_;

    // Made at open, where curses reads the terminal's description once for
    // the checks, the text mode and the game; the screen is taken at start.
    ::screen* session_ = nullptr;
    bool started_ = false;
    struct sigaction curses_suspend_ {};  // curses' own SIGTSTP handler, set at start
    std::FILE* null_input_ = nullptr;
    bool restored_ = false;
    bool interrupt_through_ = false;
    termios playing_modes_{};

    ColorScheme scheme_;
    Look looks_[16];
    Look background_;
    // A blank cell in each colour's look, as curses stores it: a cell of
    // the grid is its colour's blank with the glyph put in.
    struct CellLooks;
    std::unique_ptr<CellLooks> cell_looks_;

    int rows_ = 0;
    int columns_ = 0;
    int top_ = 0;   // where the grid's row 1 and column 1 stand
    int left_ = 0;
    bool too_small_ = false;
    bool too_large_ = false;
    bool size_message_shown_ = false;  // the terminal shows the size message, not the grid

    enum class Shown { hidden, block, underline } cursor_shown_ = Shown::hidden;
    std::string cursor_shape_pending_;
};

}  // namespace matka
