// The headless front end: keys from a script, the screen kept in memory,
// and no tone output, so the music runs on the console's virtual clock.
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
    void draw(const ScreenChanges& changes) override;
    void restore_text_mode() override;

    bool can_show_graphics = true;
    bool in_graphics_mode = false;
    bool restored = false;  // end_program has given the display back
    int draws = 0;
    std::function<void()> on_draw;  // after each draw
    ScreenGrid screen;      // as last drawn, built from the changed runs alone
    CursorMark cursor;
};

// The console's account as it was told, each event with its own copy of
// its text.
class AccountRecord : public AccountReader {
public:
    struct Entry {
        AccountEvent event;  // its text is `text`, once taken with told()
        std::string text;
        AccountEvent told() const {
            AccountEvent e = event;
            e.text = text;
            return e;
        }
    };
    void read(const AccountEvent& event) override;

    std::vector<Entry> entries;
};

// The script: every key in it counts as typed ahead, and each wait without
// a time limit hands over the next one, so a test sees the screen as the
// player would at every key.
class ScriptedKeyboard : public Keyboard {
public:
    void wait_for_events(KeyQueue& queue, int timeout_ms) override;

    // Called at every wait, before a key is handed over; tests look at the
    // screen there.
    std::function<void()> on_key_request;
    // Called instead of sleeping at a wait with a time limit (the game
    // waiting for a real clock to play the music).
    std::function<void()> on_timed_wait;

    std::deque<Key> keys;  // not yet typed
    int keys_taken = 0;    // handed over one at a time
};

// Keys for typed text, by the console's rule for byte streams
// (console/byte_keys.h): "\n", "\r" and "\r\n" are one Enter each, UTF-8
// letters their code page 437 bytes.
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
    // From now on the console's account is kept in `account`.
    void keep_account() { console.account_readers.push_back(&account); }

    HeadlessDisplay display;
    ScriptedKeyboard keyboard;
    AccountRecord account;
    Console console;
};

}  // namespace matka
