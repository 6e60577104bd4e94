// The console the game sees: one record for the whole run, holding the screen
// model, the cursor, the key queue, the music and the front end it talks to.
// Operations on it are free functions in screen.h, line_input.h and music.h.
#pragma once

#include <functional>
#include <vector>

#include "console/idle_limit.h"
#include "console/key_queue.h"
#include "console/music.h"
#include "console/platform.h"
#include "console/screen_grid.h"

namespace matka {

struct ConsoleState {
    int cursor_row = 1;
    int cursor_column = 1;  // 81: the row is full, the next character wraps first
    int text_color = 7;     // the start-up text mode's grey until set_screen_mode
    int scroll_top = 1;
    int scroll_bottom = 29;
    bool graphics_mode = false;      // set_screen_mode 12 is in force
    bool function_key_line = false;  // Ctrl+T's line on row 30 is shown
    // Rows the screen has scrolled since the start: the line editor learns
    // from it that the screen moved under its line.
    long rows_scrolled = 0;
};

// What the display was last given, so that each draw hands it only what
// changed.
struct DrawnScreen {
    ScreenGrid grid;
    CursorMark cursor;
    std::vector<CellRun> runs;  // the changes of the draw being made, kept to reuse the memory
    bool everything_due = true;  // the display shows something else: the next draw is of every cell
};

struct Console {
    Console(Display& d, Keyboard& k) : display(d), keyboard(k) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    Display& display;
    Keyboard& keyboard;
    ConsoleState state;
    ScreenGrid screen;
    DrawnScreen drawn;
    KeyQueue keys;
    IdleLimit idle;
    Music music;
    // The output that drives the music once one has started (Sound), run
    // before each wait.
    ToneOutput* tone_output = nullptr;
    // Told every event of the console's account, in order.
    std::vector<AccountReader*> account_readers;
    // Run once, just before the console first waits for the front end: the
    // first screen has been drawn by then, so what is left for it (starting
    // the sound's threads) no longer keeps the player from seeing it.
    std::function<void()> before_first_wait;

    // Set once the program has ended (end_program, Ctrl+C, end of input, a
    // fatal error). From then on every console operation does nothing and
    // every read returns at once, so the game unwinds to the turn loop, which
    // stops.
    bool finished = false;
    int exit_code = 0;
};

// Tells every reader of the account.
inline void tell(Console& console, const AccountEvent& event) {
    for (AccountReader* reader : console.account_readers) reader->read(event);
}

}  // namespace matka
