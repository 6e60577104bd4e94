// The headless front end: keys from a script, the screen kept in memory.
// Tests drive the whole program through it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/platform.h"

namespace matka {

class HeadlessDisplay : public Display {
public:
    void clear_text_screen() override;
    bool enter_graphics_mode() override;
    void present(const ScreenGrid& screen, const CursorMark& cursor) override;
    void restore_text_mode() override;

    bool can_show_graphics = true;
    bool in_graphics_mode = false;
    bool restored = false;        // end_program has given the display back
    int presents = 0;
    ScreenGrid screen;            // as last presented
    CursorMark cursor;
};

class ScriptedKeyboard : public Keyboard {
public:
    Key next_key() override;
    void discard_typed_ahead() override;

    // Called each time the console asks for a key, before it gets one; tests
    // look at the screen there.
    std::function<void()> on_key_request;

    std::deque<Key> keys;
    int keys_taken = 0;
};

// Keys for typed text: "\n" and "\r" are Enter, other bytes are typed
// characters. UTF-8 letters are taken as their code page 437 bytes.
std::vector<Key> keys_for(std::string_view utf8);

// A row of the screen as UTF-8, trailing blanks removed.
std::string row_text(const ScreenGrid& screen, int row);
// A code page 437 text as UTF-8, for messages and comparisons in tests.
std::string to_utf8(std::string_view cp437);

// A display, a keyboard and a console wired together.
struct Headless {
    Headless() : console(display, keyboard) {}
    void type(std::string_view utf8);
    void press(Key key) { keyboard.keys.push_back(key); }

    HeadlessDisplay display;
    ScriptedKeyboard keyboard;
    Console console;
};

}  // namespace matka
