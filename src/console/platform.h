// The three narrow interfaces between the console and the machine. The
// console calls them; each front end (terminal, window, headless) implements
// them. Nothing in console/, game/ or scenes/ knows which one it talks to.
#pragma once

#include "console/keys.h"
#include "console/screen_grid.h"

namespace matka {

// Display: shows the grid. The console calls `present` only when it is about
// to wait for a key and when the program ends, so a burst of printing costs
// one redraw; a front end draws only what changed.
struct Display {
    virtual ~Display() = default;
    // clear_screen while the start-up text mode is still in force.
    virtual void clear_text_screen() = 0;
    // set_screen_mode 12: the 80x30 sixteen-colour screen. False when the
    // display cannot show it.
    virtual bool enter_graphics_mode() = 0;
    virtual void present(const ScreenGrid& screen, const CursorMark& cursor) = 0;
    // end_program: back to the start-up text mode, blank, cursor top left.
    virtual void restore_text_mode() = 0;
};

// Keyboard: keys in the order they were typed.
struct Keyboard {
    virtual ~Keyboard() = default;
    // Blocks until a key arrives. After KeyCode::end_of_input every further
    // call returns end_of_input again.
    virtual Key next_key() = 0;
    // Forgets every key typed ahead and not yet taken.
    virtual void discard_typed_ahead() = 0;
};

}  // namespace matka
