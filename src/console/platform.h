// What a front end is: a Display, a Keyboard and a ToneOutput, nothing more;
// and, for a front end that tells in words what happened, AccountReaders.
// The console calls them; each front end (terminal, window, headless, ...)
// implements them; main.cpp picks one and puts the program together. Nothing
// in console/, game/ or scenes/ knows which one it talks to.
#pragma once

#include <span>
#include <string_view>

#include "console/account.h"
#include "console/key_queue.h"
#include "console/screen_grid.h"

namespace matka {

struct Music;

// A stretch of cells of one row that changed: columns first..last (from 1,
// both included).
struct CellRun {
    int row = 1;
    int first_column = 1;
    int last_column = 1;
    friend constexpr bool operator==(const CellRun&, const CellRun&) = default;
};

// One draw: the changed cells, and the whole grid for a front end that must
// redraw everything (after a resize, say).
struct ScreenChanges {
    const ScreenGrid& grid;
    std::span<const CellRun> runs;  // the cells that differ from the last draw
    CursorMark cursor;              // to show now
    CursorMark previous_cursor;     // as the last draw showed it
    // Draw every cell of `grid`, not only the runs: the display was blanked
    // (a new screen mode), or lost what it showed.
    bool everything = false;
    // With everything: the display may show anything now (it was resized, or
    // uncovered): it takes its size anew and paints every cell, whatever it
    // believes is shown.
    bool lost = false;
};

// Display: shows the grid. The console draws before every blocking wait and
// when the program ends, so a burst of printing costs one draw.
struct Display {
    virtual ~Display() = default;
    // clear_screen while the start-up text mode is still in force.
    virtual void clear_text_screen() = 0;
    // set_screen_mode 12: the 80x30 sixteen-colour screen, blank. False when
    // the display cannot show it.
    virtual bool enter_graphics_mode() = 0;
    virtual void draw(const ScreenChanges& changes) = 0;
    // The grid cannot be shown now (a terminal too small for it): after a
    // draw the console waits for the front end's events, and takes no key,
    // until it can.
    virtual bool holds_game() const { return false; }
    // end_program: back to the start-up text mode, blank, cursor top left.
    virtual void restore_text_mode() = 0;
    // After restore_text_mode: the program's last line (code page 437), for
    // the text screen it left, when it ends in words of its own (the idle
    // limit's). A display that tells its text through the account has
    // nothing to do: the account's end carries the same line.
    virtual void show_last_words(std::string_view line) { (void)line; }
};

// AccountReader: hears the console's account (console/account.h) of every
// thing it does, as it does it, in the game's thread. A display shows the
// grid; a reader tells what was said.
struct AccountReader {
    virtual ~AccountReader() = default;
    virtual void read(const AccountEvent& event) = 0;
};

// Keyboard: the front end's own source of events (keys, resizes, the close
// box, signals). The console calls it only when it has to wait.
struct Keyboard {
    virtual ~Keyboard() = default;
    // Blocks until some of its events have been handled or `timeout_ms`
    // milliseconds have passed (-1: no limit; 0: only what has arrived),
    // posting every key into `keys`; end of input or a stop when no key can
    // come again.
    virtual void wait_for_events(KeyQueue& keys, int timeout_ms) = 0;
    // The same, for a wait that wants a key (a prompt, a wait for any key):
    // a keyboard that hands keys over only when asked (plain play's lines)
    // hands over the next one. `timeout_ms` is -1 unless the idle limit
    // cuts the wait short.
    virtual void wait_for_key(KeyQueue& keys, int timeout_ms) { wait_for_events(keys, timeout_ms); }
    // The same while the display holds the game (Display::holds_game): a
    // keyboard whose keys can wait where they are (a terminal's input)
    // leaves them there, in order, and takes only its other events.
    virtual void wait_holding_keys(KeyQueue& keys, int timeout_ms) { wait_for_events(keys, timeout_ms); }
};

// Clock: real time in milliseconds from any start, never going back; what
// the idle limit counts in.
struct Clock {
    virtual ~Clock() = default;
    virtual long long now_ms() = 0;
};

// ToneOutput: a clock that drives the music player, 1193180/2048 ticks a
// second of its own time (music.h's music_tick), sounding what it returns.
struct ToneOutput {
    virtual ~ToneOutput() = default;
    // Starts driving `music`; false when it cannot (no audio device).
    virtual bool start(Music& music) = 0;
    // Stops driving it; no tick comes after this returns.
    virtual void stop() = 0;
    // For an output without a thread of its own (a web page has none): the
    // console runs it before each of its waits, and it sounds the ticks that
    // are due and says how soon it must run again, in milliseconds (-1: not
    // until a tune plays); the wait lasts no longer. An output with its own
    // thread has nothing to do here.
    virtual int run_due() { return -1; }
};

}  // namespace matka
